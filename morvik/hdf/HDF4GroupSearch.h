#pragma once
// Finding a group of a file by its name, and counting a file's groups,
// through the HDF4 layer's handles.
//
// No HDF4 header here (see HDF4Calls.h).

#include <cstdint>
#include <string>

#include "hdf/HDF4Calls.h"

namespace morvik::hdf4 {

// Vfind: the reference of the first group of that name that is not one the
// HDF4 library keeps for itself, such as the SD interface's group of a data
// set of that name; 0 when there is none. The candidates are attached for
// reading, one at a time, to tell them apart.
std::int32_t FindGroup(std::int32_t fileId, const std::string& name, UncheckedCall);

// The number of groups of the file that are not the HDF4 library's own.
std::int32_t GroupCount(std::int32_t fileId, UncheckedCall);

}  // namespace morvik::hdf4
