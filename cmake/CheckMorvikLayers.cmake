# Checks the include rules of Morvik's layers that the linker cannot see,
# since every layer includes from the same folder (morvik/):
#   - HDF4's headers are included only by the .cpp files of the HDF4 layer,
#     hdf/HDF4*.cpp: every other file calls HDF4 through that layer (and the
#     headers define FAIL, SUCCEED, MIN, MAX...);
#   - no layer includes from a layer above it, nor from one beside it: base/,
#     then hdf/, tree/, filework/, and on top of that the browser window/
#     and the helper program probe/, which know nothing of each other;
#   - the host's interface "morvik.h" (with its Qt events) is included only by
#     the window and the library's own file; the others take the record from
#     "HDFItem.h";
#   - no files include each other in a circle. A header and its .cpp count as
#     one file here: A.cpp including B.h, whose B.cpp includes A.h, is a circle;
#   - Morvik's own files are included rooted at morvik/ ("tree/TreeLimits.h"),
#     never by a path from the including file's folder, which the two checks
#     above would not follow.
# Tests and their helpers are left out: fixtures write files with HDF4 itself.
#
# Run as: cmake -DMORVIK_DIR=<morvik folder> -P CheckMorvikLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT MORVIK_DIR)
  message(FATAL_ERROR "MORVIK_DIR is not set")
endif()

# Each folder's layer, lowest first; folders of one layer may not include from
# each other.
set(layer_of_base 0)
set(layer_of_hdf 1)
set(layer_of_tree 2)
set(layer_of_filework 3)
set(layer_of_window 4)
set(layer_of_probe 4)

file(GLOB_RECURSE sources RELATIVE ${MORVIK_DIR} ${MORVIK_DIR}/*.h ${MORVIK_DIR}/*.cpp)
set(hdf4_include "#[ \t]*include[ \t]*(<hdf/[^>]*>|[<\"](mfhdf|hdf)\\.h[>\"])")
set(faults "")
set(checked 0)
set(units "")
foreach(source ${sources})
  if(source MATCHES "(^|/)tests/" OR source MATCHES "(^|/)testsupport/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit ${source})
  list(APPEND units ${unit})
  set(folder "")
  if(source MATCHES "^([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  endif()
  get_filename_component(source_dir ${source} DIRECTORY)
  file(STRINGS ${MORVIK_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "${hdf4_include}" AND NOT source MATCHES "^hdf/HDF4[A-Za-z]*\\.cpp$")
      list(APPEND faults "${source}: HDF4 header outside the HDF4 layer's hdf/HDF4*.cpp: ${line}")
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(included MATCHES "(^|/)\\.\\.?/" OR
       (NOT EXISTS ${MORVIK_DIR}/${included} AND EXISTS ${MORVIK_DIR}/${source_dir}/${included}))
      list(APPEND faults "${source}: includes a file of Morvik not rooted at morvik/: ${line}")
    endif()
    if(included STREQUAL "morvik.h" AND NOT folder MATCHES "^(window|)$")
      list(APPEND faults "${source}: includes the host's interface, with Qt: ${line}")
    endif()
    set(to "")
    if(included MATCHES "^([^/]+)/")
      set(to ${CMAKE_MATCH_1})
    endif()
    if(DEFINED layer_of_${to} AND DEFINED layer_of_${folder} AND NOT to STREQUAL folder)
      if(NOT layer_of_${to} LESS layer_of_${folder})
        list(APPEND faults "${source}: ${folder}/ reaches up or across to ${to}/: ${line}")
      endif()
    endif()
    # What the unit includes of Morvik's own files, for the circles below.
    string(REGEX REPLACE "\\.(h|cpp)$" "" included_unit ${included})
    if(EXISTS ${MORVIK_DIR}/${included} AND NOT included_unit STREQUAL unit)
      list(APPEND uses_${unit} ${included_unit})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

# Circles: the files each file reaches through its includes; a file that
# reaches itself lies on a circle with every file it reaches that reaches it.
foreach(unit ${units})
  set(reach "")
  set(frontier ${uses_${unit}})
  while(frontier)
    list(POP_FRONT frontier next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND frontier ${uses_${next}})
    endif()
  endwhile()
  set(reach_${unit} ${reach})
endforeach()
set(on_circles "")
foreach(unit ${units})
  if(unit IN_LIST on_circles OR NOT unit IN_LIST reach_${unit})
    continue()
  endif()
  set(circle ${unit})
  foreach(other ${reach_${unit}})
    if(NOT other STREQUAL unit AND unit IN_LIST reach_${other})
      list(APPEND circle ${other})
    endif()
  endforeach()
  list(APPEND on_circles ${circle})
  list(JOIN circle ", " text)
  list(APPEND faults "files that include each other in a circle: ${text}")
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Morvik's layers are crossed:\n${text}")
endif()
message(STATUS "Morvik's layers hold (${checked} files checked)")
