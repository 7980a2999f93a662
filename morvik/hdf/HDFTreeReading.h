#pragma once
// What the browser reads from an open HDF4 results file: the lone groups, a
// group's members, and the item records (T_HDFItem) of groups and data sets
// with their attributes. Which of them the tree shows, and in what shape, is
// the browser's business.
//
// A read that fails is not fatal here: the caller gets less (no members, no
// record, an empty name), never a stop.

#include <cstdint>
#include <string_view>
#include <vector>

#include "HDFItem.h"
#include "hdf/HDF4Handles.h"

namespace morvik {

// One member of a group: its HDF tag and reference number.
struct GroupMember {
    std::int32_t tag;
    std::int32_t ref;
};

// The references of the file's lone groups (groups that belong to no other
// group), in the order HDF4 lists them.
std::vector<std::int32_t> LoneGroups(std::int32_t fileId);

// The group `ref` of the file attached for reading; not open when the file
// holds no such group.
hdf4::Group AttachGroupForReading(std::int32_t fileId, std::int32_t ref);

// The members of an attached group in the file's order (empty when it has
// none or is not open).
std::vector<GroupMember> GroupMembers(const hdf4::Group& group);

// True for the group that the SD interface writes for itself (class
// "CDF0.0"), which holds no group of the user's.
bool IsSDInterfaceGroup(const hdf4::Group& group);

// Fills `item` from the attached group `group` of reference `ref`: name, tag
// 1965, file name and the first 20 attributes.
void ReadGroupItem(const hdf4::Group& group, std::int32_t ref, std::string_view fileName, T_HDFItem& item);

// The most dimensions HDF4 gives a data set (its H4_MAX_VAR_DIMS).
inline constexpr std::int32_t MaxDataSetRank = 32;

// What became of reading a data set's record.
enum class DataSetRead {
    Read,     // the record is filled
    Missing,  // no such data set can be selected; the record is untouched
    Damaged,  // HDF4 reports a rank beyond MaxDataSetRank; the record is untouched
};

// Fills `item` from the data set of reference `ref` in the SD interface
// `sdId`: name, tag 720, file name, rank, extents fastest first and the first
// 20 attributes.
DataSetRead ReadDataSetItem(std::int32_t sdId, std::int32_t ref, std::string_view fileName, T_HDFItem& item);

}  // namespace morvik
