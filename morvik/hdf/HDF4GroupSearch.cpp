#include "hdf/HDF4GroupSearch.h"

#include <hdf/mfhdf.h>

#include "hdf/HDF4Handles.h"

namespace morvik::hdf4 {

namespace {

// True when the group `ref` is one that the HDF4 library keeps for itself
// (the SD interface's group of a data set, of a dimension, of the file).
bool IsLibraryGroup(std::int32_t fileId, std::int32_t ref) {
    const Group group = Group::Attach(fileId, ref, "r", Unchecked);
    return group.IsOpen() && Vgisinternal(group.ID()) == TRUE;
}

// The name of the group `ref`, empty when it cannot be read.
std::string GroupNameOf(std::int32_t fileId, std::int32_t ref) {
    const Group group = Group::Attach(fileId, ref, "r", Unchecked);
    return group.IsOpen() ? GroupName(group.ID(), Unchecked) : std::string();
}

}  // namespace

std::int32_t FindGroup(std::int32_t fileId, const std::string& name, UncheckedCall) {
    // Vfind also finds the groups that the SD interface keeps for itself,
    // one named like each data set written before the file was last closed:
    // past such a group the walk goes on to the next group of that name.
    const int32 first = Vfind(fileId, name.c_str());
    if (first == 0 || !IsLibraryGroup(fileId, first)) return first;
    for (int32 ref = Vgetid(fileId, first); ref != FAIL; ref = Vgetid(fileId, ref))
        if (GroupNameOf(fileId, ref) == name && !IsLibraryGroup(fileId, ref)) return ref;
    return 0;
}

std::int32_t GroupCount(std::int32_t fileId, UncheckedCall) {
    std::int32_t count = 0;
    for (int32 ref = Vgetid(fileId, -1); ref != FAIL; ref = Vgetid(fileId, ref))
        if (!IsLibraryGroup(fileId, ref)) ++count;
    return count;
}

}  // namespace morvik::hdf4
