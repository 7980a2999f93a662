# Finds the HDF4 library with its multifile scientific-data-set part.
# Debian ships no pkg-config file for it: headers live in <prefix>/include/hdf
# and the libraries are mfhdf and df, linked in that order.
# Defines the imported target HDF4::HDF4.
#
# A program whose target property HDF4_LINK_STATIC is set links HDF4's static
# archives instead, with what they call in (libtirpc's XDR routines, libjpeg,
# zlib), when all of them are installed: it then starts without loading HDF4
# and the dozen shared libraries behind it.
find_path(HDF4_INCLUDE_DIR mfhdf.h PATH_SUFFIXES hdf)
find_library(HDF4_MFHDF_LIBRARY mfhdf)
find_library(HDF4_DF_LIBRARY df)
find_package(ZLIB REQUIRED)
find_package(JPEG QUIET)
find_library(HDF4_MFHDF_STATIC_LIBRARY libmfhdf.a)
find_library(HDF4_DF_STATIC_LIBRARY libdf.a)
find_library(HDF4_TIRPC_STATIC_LIBRARY libtirpc.a)
find_library(HDF4_JPEG_STATIC_LIBRARY libjpeg.a)
find_library(HDF4_ZLIB_STATIC_LIBRARY libz.a)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(HDF4 REQUIRED_VARS HDF4_INCLUDE_DIR HDF4_MFHDF_LIBRARY HDF4_DF_LIBRARY)

if(HDF4_FOUND AND NOT TARGET HDF4::HDF4)
  set(hdf4_libraries "${HDF4_MFHDF_LIBRARY};${HDF4_DF_LIBRARY};ZLIB::ZLIB")
  set(hdf4_archives ${HDF4_MFHDF_STATIC_LIBRARY} ${HDF4_DF_STATIC_LIBRARY} ${HDF4_TIRPC_STATIC_LIBRARY}
                    ${HDF4_JPEG_STATIC_LIBRARY} ${HDF4_ZLIB_STATIC_LIBRARY})
  if(NOT hdf4_archives MATCHES "NOTFOUND")
    set(hdf4_libraries "$<IF:$<BOOL:$<TARGET_PROPERTY:HDF4_LINK_STATIC>>,${hdf4_archives},${hdf4_libraries}>")
  endif()
  add_library(HDF4::HDF4 INTERFACE IMPORTED)
  set_target_properties(HDF4::HDF4 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HDF4_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${hdf4_libraries}")
endif()
mark_as_advanced(HDF4_INCLUDE_DIR HDF4_MFHDF_LIBRARY HDF4_DF_LIBRARY HDF4_MFHDF_STATIC_LIBRARY HDF4_DF_STATIC_LIBRARY
                 HDF4_TIRPC_STATIC_LIBRARY HDF4_JPEG_STATIC_LIBRARY HDF4_ZLIB_STATIC_LIBRARY)
