# Finds the HDF4 library with its multifile scientific-data-set part.
# Debian ships no pkg-config file for it: headers live in <prefix>/include/hdf
# and the libraries are mfhdf and df, linked in that order.
# Defines the imported target HDF4::HDF4.
find_path(HDF4_INCLUDE_DIR mfhdf.h PATH_SUFFIXES hdf)
find_library(HDF4_MFHDF_LIBRARY mfhdf)
find_library(HDF4_DF_LIBRARY df)
find_package(ZLIB REQUIRED)
find_package(JPEG QUIET)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(HDF4 REQUIRED_VARS HDF4_INCLUDE_DIR HDF4_MFHDF_LIBRARY HDF4_DF_LIBRARY)

if(HDF4_FOUND AND NOT TARGET HDF4::HDF4)
  add_library(HDF4::HDF4 INTERFACE IMPORTED)
  set_target_properties(HDF4::HDF4 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HDF4_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${HDF4_MFHDF_LIBRARY};${HDF4_DF_LIBRARY};ZLIB::ZLIB")
endif()
mark_as_advanced(HDF4_INCLUDE_DIR HDF4_MFHDF_LIBRARY HDF4_DF_LIBRARY)
