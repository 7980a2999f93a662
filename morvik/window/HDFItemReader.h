#pragma once
// Fills T_HDFItem records from an open HDF4 file: one group (Vgroup) or one
// data set (SDS) with its attributes. The identifiers are those of HDF4's V
// and SD interfaces; the HDF4 headers stay in the .cpp file.

#include "morvik.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvik {

// One member of a group: its HDF tag and reference number.
struct GroupMember {
    std::int32_t tag;
    std::int32_t ref;
};

// A group attached for reading; detached when the object goes.
class AttachedGroup {
public:
    AttachedGroup(std::int32_t fileId, std::int32_t ref);
    ~AttachedGroup();
    AttachedGroup(const AttachedGroup&) = delete;
    AttachedGroup& operator=(const AttachedGroup&) = delete;

    bool isOpen() const { return id_ != -1; }
    std::int32_t id() const { return id_; }
    std::int32_t fileId() const { return fileId_; }

    // The members in the file's order (empty when the group has none).
    std::vector<GroupMember> members() const;

private:
    std::int32_t fileId_;
    std::int32_t id_;
};

// Resets a record to the empty state: numbers zero, text fields blank.
void ClearItem(T_HDFItem& item);

// Fills `item` from the attached group `group` of reference `ref`: name, tag
// 1965, file name and the first 20 attributes.
void ReadGroupItem(const AttachedGroup& group, std::int32_t ref, std::string_view fileName, T_HDFItem& item);

// Fills `item` from the data set of reference `ref` in the SD interface
// `sdId`: name, tag 720, file name, rank, extents fastest first and the first
// 20 attributes. Returns false (item untouched) when no such data set can be
// selected.
bool ReadDataSetItem(std::int32_t sdId, std::int32_t ref, std::string_view fileName, T_HDFItem& item);

}  // namespace morvik
