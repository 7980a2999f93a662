/*
 * Reads, for a tree browser, the lone groups of an open HDF4 file, a group's members, and the
 * T_HDFItem records of groups and data sets. Every HDF4 call is made unchecked, so a failed read
 * gives less (an empty list, an empty name or an untouched record) instead of a stop. A record is
 * cleared first, then given its reference, tag, name, file name and attributes. A data set's
 * record also gets its rank and up to three extents.
 */
#include "hdf/HDFTreeReading.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/FixedText.h"
#include "hdf/HDF4Attributes.h"
#include "hdf/HDF4Calls.h"

namespace morvik {

// The record's tag, attribute-type and rank constants must equal HDF4's, so values pass between
// them unconverted.
static_assert(TagGroup == hdf4::GroupTag && TagDataSet == hdf4::DataSetTag);
static_assert(AttrTypeText == hdf4::NumberTypeChar8 && AttrTypeFloat32 == hdf4::NumberTypeFloat32 &&
              AttrTypeInt32 == hdf4::NumberTypeInt32);
static_assert(MaxDataSetRank == hdf4::MaxRank);

namespace {

// Resets a record to the empty state: numbers zero, text fields blank.
void ClearItem(T_HDFItem& item) {
    // Text fields are blanked explicitly after the zeroing, through SetFieldText, rather than left
    // to the memset.
    std::memset(&item, 0, sizeof item);
    SetFieldText(item.FileName, {});
    SetFieldText(item.ItemName, {});
    for (int k = 0; k < T_HDFItem::AttributeSlots; ++k) {
        SetFieldText(item.AttrName[k], {});
        SetFieldText(item.AttrText[k], {});
    }
}

// Keeps in the slot what the record holds of an attribute: its name and type,
// and the value of a text, float32 or int32 attribute whose value was read.
void StoreAttribute(T_HDFItem& item, int slot, const hdf4::Attribute& attribute) {
    item.AttrType[slot] = attribute.NumberType;
    SetFieldText(item.AttrName[slot], TrimRight(attribute.Name));
    switch (attribute.NumberType) {
        case AttrTypeText:
            if (attribute.Text) SetFieldText(item.AttrText[slot], *attribute.Text);
            break;
        case AttrTypeFloat32:
        case AttrTypeInt32:
            // An int32 value is kept as float, so large values round: 16777217 is stored as
            // 16777216.
            if (attribute.Number) item.AttrValue[slot] = static_cast<float>(*attribute.Number);
            break;
        default:
            break;  // other types keep only their name and type
    }
}

// Fills the record's first attribute slots with what `read(k)` gives of
// attribute k; an attribute that cannot be read leaves its slot empty.
template <class Read>
void StoreAttributes(T_HDFItem& item, Read read) {
    // NAttributes keeps the full count while only the slots are filled: with 20 slots and 25
    // attributes, slots 0 to 19 are filled and NAttributes stays 25.
    const int filled = std::min(item.NAttributes, T_HDFItem::AttributeSlots);
    for (int k = 0; k < filled; ++k)
        if (const std::optional<hdf4::Attribute> attribute = read(k)) StoreAttribute(item, k, *attribute);
}

}  // namespace

std::vector<std::int32_t> LoneGroups(std::int32_t fileId) {
    return hdf4::LoneGroups(fileId, hdf4::Unchecked);
}

bool IsSDInterfaceGroup(const hdf4::Group& group) {
    return group.IsOpen() && hdf4::GroupClass(group.ID(), hdf4::Unchecked) == hdf4::SDInterfaceClass;
}

hdf4::Group AttachGroupForReading(std::int32_t fileId, std::int32_t ref) {
    return hdf4::Group::Attach(fileId, ref, "r", hdf4::Unchecked);
}

std::vector<GroupMember> GroupMembers(const hdf4::Group& group) {
    if (!group.IsOpen()) return {};
    const std::int32_t count = hdf4::MemberCount(group.ID(), hdf4::Unchecked);
    // A negative count from a failed call is treated like an empty group.
    if (count <= 0) return {};
    std::vector<std::int32_t> tags(static_cast<std::size_t>(count));
    std::vector<std::int32_t> refs(static_cast<std::size_t>(count));
    const std::int32_t read = hdf4::GetMembers(group.ID(), tags, refs, hdf4::Unchecked);
    std::vector<GroupMember> result;
    // GetMembers may report fewer entries than counted, or a negative number on failure; only
    // entries actually read are copied, and max keeps the reserve from going negative.
    result.reserve(static_cast<std::size_t>(std::max(read, 0)));
    for (std::int32_t i = 0; i < read; ++i) result.push_back({tags[i], refs[i]});
    return result;
}

void ReadGroupItem(const hdf4::Group& group, std::int32_t ref, std::string_view fileName, T_HDFItem& item) {
    ClearItem(item);
    item.RefNum = ref;
    item.Tag = TagGroup;
    SetFieldText(item.ItemName, hdf4::GroupName(group.ID(), hdf4::Unchecked));
    SetFieldText(item.FileName, fileName);
    // Reference, tag, name and file name are set even for a group that is not open; only the
    // attributes need it open.
    if (!group.IsOpen()) return;
    // A failed attribute count becomes zero attributes.
    item.NAttributes = std::max(hdf4::GroupAttributeCount(group.ID(), hdf4::Unchecked), 0);
    StoreAttributes(item, [&](int k) {
        return hdf4::ReadGroupAttribute(group.FileID(), group.ID(), k, hdf4::Unchecked);
    });
}

DataSetRead ReadDataSetItem(std::int32_t sdId, std::int32_t ref, std::string_view fileName, T_HDFItem& item) {
    const std::int32_t index = hdf4::DataSetIndexOfRef(sdId, ref, hdf4::Unchecked);
    // Each Missing or Damaged return comes before ClearItem, which leaves the caller's record as
    // it was.
    if (index == hdf4::Fail) return DataSetRead::Missing;
    const hdf4::DataSet dataSet = hdf4::DataSet::Select(sdId, index, hdf4::Unchecked);
    if (!dataSet.IsOpen()) return DataSetRead::Missing;

    const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked);
    if (!info) return DataSetRead::Missing;
    const std::int32_t rank = info->Rank();
    // This check keeps the extent loop within Extents' rank entries.
    if (rank > MaxDataSetRank) return DataSetRead::Damaged;

    ClearItem(item);
    item.RefNum = ref;
    item.Tag = TagDataSet;
    SetFieldText(item.ItemName, info->Name);
    SetFieldText(item.FileName, fileName);
    item.Rank = rank;
    // The file lists extents slowest first; the record lists them fastest first.
    const int kept = std::min(rank, 3);
    // With extents {4, 5, 6, 7} (rank 4), Dims becomes {7, 6, 5}, so the slowest extent beyond
    // three is dropped; with {10, 20}, Dims is {20, 10}.
    for (int d = 0; d < kept; ++d) item.Dims[d] = info->Extents[rank - 1 - d];
    item.NAttributes = std::max<std::int32_t>(info->Attributes, 0);
    StoreAttributes(item, [&](int k) { return hdf4::ReadAttribute(dataSet.ID(), k, hdf4::Unchecked); });
    return DataSetRead::Read;
}

}  // namespace morvik
