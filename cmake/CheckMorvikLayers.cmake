# Checks the include rules of Morvik's layers that the linker cannot see,
# since every layer includes from the same folder (morvik/):
#   - HDF4's headers are included only by the .cpp files of the HDF4 layer,
#     hdf/HDF4Calls and hdf/HDF4Handles: every other file calls HDF4 through
#     that layer (and the headers define FAIL, SUCCEED, MIN, MAX...);
#   - base/ includes nothing of hdf/ or window/, and hdf/ nothing of window/.
# Tests and their helpers are left out: fixtures write files with HDF4 itself.
#
# Run as: cmake -DMORVIK_DIR=<morvik folder> -P CheckMorvikLayers.cmake
if(NOT MORVIK_DIR)
  message(FATAL_ERROR "MORVIK_DIR is not set")
endif()

file(GLOB_RECURSE sources RELATIVE ${MORVIK_DIR} ${MORVIK_DIR}/*.h ${MORVIK_DIR}/*.cpp)
set(hdf4_include "#[ \t]*include[ \t]*(<hdf/[^>]*>|[<\"](mfhdf|hdf)\\.h[>\"])")
set(faults "")
set(checked 0)
foreach(source ${sources})
  if(source MATCHES "(^|/)tests/" OR source MATCHES "(^|/)testsupport/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${MORVIK_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "${hdf4_include}" AND NOT source MATCHES "^hdf/HDF4(Calls|Handles)\\.cpp$")
      list(APPEND faults "${source}: HDF4 header outside the HDF4 layer (hdf/HDF4Calls.cpp, hdf/HDF4Handles.cpp): ${line}")
    endif()
    if(source MATCHES "^base/" AND line MATCHES "\"(hdf|window)/")
      list(APPEND faults "${source}: base/ reaches up: ${line}")
    endif()
    if(source MATCHES "^hdf/" AND line MATCHES "\"window/")
      list(APPEND faults "${source}: hdf/ reaches up: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Morvik's layers are crossed:\n${text}")
endif()
message(STATUS "Morvik's layers hold (${checked} files checked)")
