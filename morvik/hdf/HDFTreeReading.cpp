#include "hdf/HDFTreeReading.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <hdf/mfhdf.h>

#include "base/FixedText.h"
#include "hdf/HDF4Calls.h"

namespace morvik {

static_assert(TagGroup == DFTAG_VG && TagDataSet == DFTAG_NDG);
static_assert(AttrTypeText == DFNT_CHAR8 && AttrTypeFloat32 == DFNT_FLOAT32 && AttrTypeInt32 == DFNT_INT32);
static_assert(MaxDataSetRank == H4_MAX_VAR_DIMS);

namespace {

// Attribute names are at most H4_MAX_NC_NAME characters in either interface.
constexpr int AttributeNameBuffer = H4_MAX_NC_NAME + 1;

// Reads an attribute's values through `read` into a buffer sized by its count
// and type, and keeps in the slot what the record holds of it.
template <typename Read>
void StoreAttributeValue(T_HDFItem& item, int slot, int32 type, int32 count, Read read) {
    if (count <= 0) return;
    switch (type) {
        case AttrTypeText: {
            std::string text(static_cast<std::size_t>(count), ' ');
            if (read(text.data()) == FAIL) return;
            SetFieldText(item.AttrText[slot], CutAtTerminator(text));
            break;
        }
        case AttrTypeFloat32: {
            std::vector<float32> values(static_cast<std::size_t>(count));
            if (read(values.data()) == FAIL) return;
            item.AttrValue[slot] = values.front();
            break;
        }
        case AttrTypeInt32: {
            std::vector<int32> values(static_cast<std::size_t>(count));
            if (read(values.data()) == FAIL) return;
            item.AttrValue[slot] = static_cast<float>(values.front());
            break;
        }
        default:
            break;  // other types keep only their name and type
    }
}

void StoreAttributeName(T_HDFItem& item, int slot, int32 type, const char* name) {
    item.AttrType[slot] = type;
    SetFieldText(item.AttrName[slot], TrimRight(name));
}

// Vgetattr reads every record of the group attribute's stored values, while
// Vattrinfo counts the values of one record. A well-formed attribute has one
// record; the values of any other are not read, as a buffer sized by the
// count would not hold them.
bool HasOneRecord(int32 fileId, int32 groupId, int k) {
    char name[AttributeNameBuffer] = {};
    int32 type = 0, count = 0, size = 0, fields = 0;
    uint16 valuesRef = 0;
    if (Vattrinfo2(groupId, k, name, &type, &count, &size, &fields, &valuesRef) == FAIL) return false;
    const hdf4::Vdata values = hdf4::Vdata::Attach(fileId, valuesRef, "r", hdf4::Unchecked);
    return values.IsOpen() && VSelts(values.ID()) == 1;
}

void ReadGroupAttributes(int32 fileId, int32 groupId, T_HDFItem& item) {
    const int filled = std::min(item.NAttributes, T_HDFItem::AttributeSlots);
    for (int k = 0; k < filled; ++k) {
        char name[AttributeNameBuffer] = {};
        int32 type = 0, count = 0, size = 0;
        if (Vattrinfo(groupId, k, name, &type, &count, &size) == FAIL) continue;
        StoreAttributeName(item, k, type, name);
        if (!HasOneRecord(fileId, groupId, k)) continue;
        StoreAttributeValue(item, k, type, count, [&](void* values) { return Vgetattr(groupId, k, values); });
    }
}

void ReadDataSetAttributes(int32 dataSetId, T_HDFItem& item) {
    const int filled = std::min(item.NAttributes, T_HDFItem::AttributeSlots);
    for (int k = 0; k < filled; ++k) {
        char name[AttributeNameBuffer] = {};
        int32 type = 0, count = 0;
        if (SDattrinfo(dataSetId, k, name, &type, &count) == FAIL) continue;
        StoreAttributeName(item, k, type, name);
        StoreAttributeValue(item, k, type, count,
                            [&](void* values) { return SDreadattr(dataSetId, k, values); });
    }
}

}  // namespace

std::vector<std::int32_t> LoneGroups(std::int32_t fileId) {
    const int32 count = Vlone(fileId, nullptr, 0);
    if (count <= 0) return {};
    std::vector<int32> refs(static_cast<std::size_t>(count));
    const int32 listed = Vlone(fileId, refs.data(), count);
    refs.resize(static_cast<std::size_t>(std::clamp<int32>(listed, 0, count)));
    return refs;
}

bool IsSDInterfaceGroup(const hdf4::Group& group) {
    if (!group.IsOpen()) return false;
    uint16 length = 0;
    if (Vgetclassnamelen(group.ID(), &length) == FAIL) return false;
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    if (Vgetclass(group.ID(), name.data()) == FAIL) return false;
    return CutAtTerminator(name) == _HDF_CDF;
}

hdf4::Group AttachGroupForReading(std::int32_t fileId, std::int32_t ref) {
    return hdf4::Group::Attach(fileId, ref, "r", hdf4::Unchecked);
}

std::vector<GroupMember> GroupMembers(const hdf4::Group& group) {
    if (!group.IsOpen()) return {};
    const int32 count = Vntagrefs(group.ID());
    if (count <= 0) return {};
    std::vector<int32> tags(static_cast<std::size_t>(count));
    std::vector<int32> refs(static_cast<std::size_t>(count));
    const int32 read = Vgettagrefs(group.ID(), tags.data(), refs.data(), count);
    std::vector<GroupMember> result;
    result.reserve(static_cast<std::size_t>(std::max<int32>(read, 0)));
    for (int32 i = 0; i < read; ++i) result.push_back({tags[i], refs[i]});
    return result;
}

void ClearItem(T_HDFItem& item) {
    std::memset(&item, 0, sizeof item);
    SetFieldText(item.FileName, {});
    SetFieldText(item.ItemName, {});
    for (int k = 0; k < T_HDFItem::AttributeSlots; ++k) {
        SetFieldText(item.AttrName[k], {});
        SetFieldText(item.AttrText[k], {});
    }
}

void ReadGroupItem(const hdf4::Group& group, std::int32_t ref, std::string_view fileName, T_HDFItem& item) {
    ClearItem(item);
    item.RefNum = ref;
    item.Tag = TagGroup;
    SetFieldText(item.ItemName, hdf4::GroupName(group.ID(), hdf4::Unchecked));
    SetFieldText(item.FileName, fileName);
    if (!group.IsOpen()) return;
    item.NAttributes = std::max(Vnattrs(group.ID()), 0);
    ReadGroupAttributes(group.FileID(), group.ID(), item);
}

DataSetRead ReadDataSetItem(std::int32_t sdId, std::int32_t ref, std::string_view fileName, T_HDFItem& item) {
    const int32 index = SDreftoindex(sdId, ref);
    if (index == FAIL) return DataSetRead::Missing;
    const hdf4::DataSet dataSet = hdf4::DataSet::Select(sdId, index, hdf4::Unchecked);
    if (!dataSet.IsOpen()) return DataSetRead::Missing;

    const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked);
    if (!info) return DataSetRead::Missing;
    const std::int32_t rank = info->Rank();
    if (rank > MaxDataSetRank) return DataSetRead::Damaged;

    ClearItem(item);
    item.RefNum = ref;
    item.Tag = TagDataSet;
    SetFieldText(item.ItemName, info->Name);
    SetFieldText(item.FileName, fileName);
    item.Rank = rank;
    // The file lists extents slowest first; the record lists them fastest first.
    const int kept = std::min(rank, 3);
    for (int d = 0; d < kept; ++d) item.Dims[d] = info->Extents[rank - 1 - d];
    item.NAttributes = std::max<int32>(info->Attributes, 0);
    ReadDataSetAttributes(dataSet.ID(), item);
    return DataSetRead::Read;
}

}  // namespace morvik
