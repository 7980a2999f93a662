#include "hdf/HDF4Attributes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include <hdf/mfhdf.h>

#include "base/FixedText.h"
#include "hdf/HDF4Handles.h"

namespace morvik::hdf4 {

namespace {

// The bytes of count values of the number type: at least one.
std::size_t ValueBytes(int32 numberType, int32 count) {
    const int size = DFKNTsize(numberType);
    return static_cast<std::size_t>(std::max(size, 1)) * static_cast<std::size_t>(std::max(count, 1));
}

// What an attribute's info call tells, and the room its stored values take.
struct AttributeLayout {
    std::string Name;
    int32 NumberType = 0;
    int32 Count = 0;
    std::size_t Bytes = 0;
    // The records of a group attribute's values (Fail when they cannot be
    // counted); a data set's attribute has one.
    int32 Records = 1;
};

// Attribute names are at most H4_MAX_NC_NAME characters in either interface.
using AttributeName = std::array<char, H4_MAX_NC_NAME + 1>;

std::optional<AttributeLayout> DataSetAttributeLayout(int32 id, int32 index) {
    AttributeName name{};
    int32 numberType = 0, count = 0;
    if (SDattrinfo(id, index, name.data(), &numberType, &count) == FAIL) return std::nullopt;
    return AttributeLayout{name.data(), numberType, count, ValueBytes(numberType, count)};
}

std::optional<AttributeLayout> GroupAttributeLayout(int32 fileId, int32 groupId, int32 index) {
    AttributeName name{};
    int32 numberType = 0, count = 0, size = 0, fields = 0;
    uint16 valuesRef = 0;
    if (Vattrinfo2(groupId, index, name.data(), &numberType, &count, &size, &fields, &valuesRef) == FAIL)
        return std::nullopt;
    const Vdata values = Vdata::Attach(fileId, valuesRef, "r", Unchecked);
    const int32 records = values.IsOpen() ? VSelts(values.ID()) : FAIL;
    const std::size_t record =
        std::max(ValueBytes(numberType, count), static_cast<std::size_t>(std::max(size, 0)));
    return AttributeLayout{name.data(), numberType, count,
                           record * static_cast<std::size_t>(std::max(records, 1)), records};
}

// Which attributes have their values read: every number type for the
// writers, whose checked reads take any number; for the browser only the
// types its record keeps a value of (float32, int32), so that the values of
// any other are never read.
enum class NumberTypes { Any, KeptByTheTree };

bool ReadsNumbersOf(int32 numberType, NumberTypes wanted) {
    if (wanted == NumberTypes::KeptByTheTree) return numberType == DFNT_FLOAT32 || numberType == DFNT_INT32;
    return NumberSize(numberType) > 0;
}

// The attribute of the layout with its first value, its values read by
// read(buffer) into a buffer of the layout's room; an attribute with no value
// or of a type that is neither a wanted number nor text is not read.
template <class Read>
Attribute ReadValues(const AttributeLayout& layout, NumberTypes wanted, Read read) {
    Attribute attribute{layout.Name, layout.NumberType, std::nullopt, std::nullopt};
    const bool text = (layout.NumberType & DFNT_MASK) == DFNT_CHAR8;
    const bool number = ReadsNumbersOf(layout.NumberType, wanted);
    if (layout.Count < 1 || !(text || number)) return attribute;
    std::vector<std::byte> values(layout.Bytes);
    if (read(values.data()) == FAIL) return attribute;
    if (text)
        attribute.Text = std::string(CutAtTerminator(std::string_view(
            reinterpret_cast<const char*>(values.data()), static_cast<std::size_t>(layout.Count))));
    else attribute.Number = FirstNumber(layout.NumberType, layout.Count, values.data());
    return attribute;
}

// The first value of a checked read as a real; anything else stops.
double NumberOrStop(const Attribute& attribute, const StopSite& onFailure) {
    if (!attribute.Number) StopAfterFailure(onFailure);
    return *attribute.Number;
}

}  // namespace

std::optional<Attribute> ReadAttribute(std::int32_t id, std::int32_t index, UncheckedCall) {
    const std::optional<AttributeLayout> layout = DataSetAttributeLayout(id, index);
    if (!layout) return std::nullopt;
    return ReadValues(*layout, NumberTypes::KeptByTheTree,
                      [&](void* values) { return SDreadattr(id, index, values); });
}

double ReadAttributeValue(std::int32_t id, std::int32_t index, const StopSite& onFailure) {
    HEclear();
    const std::optional<AttributeLayout> layout = DataSetAttributeLayout(id, index);
    if (!layout) StopAfterFailure(onFailure);
    return NumberOrStop(
        ReadValues(*layout, NumberTypes::Any, [&](void* values) { return SDreadattr(id, index, values); }),
        onFailure);
}

std::optional<Attribute> ReadGroupAttribute(std::int32_t fileId, std::int32_t groupId, std::int32_t index,
                                            UncheckedCall) {
    // Vattrinfo first, as the browser has always asked: it refuses an
    // attribute whose values are not the one field an attribute has, which
    // Vattrinfo2 still describes.
    AttributeName name{};
    int32 numberType = 0, count = 0, size = 0;
    if (Vattrinfo(groupId, index, name.data(), &numberType, &count, &size) == FAIL) return std::nullopt;
    const std::optional<AttributeLayout> layout = GroupAttributeLayout(fileId, groupId, index);
    if (!layout || layout->Records != 1)
        return Attribute{name.data(), numberType, std::nullopt, std::nullopt};
    return ReadValues(*layout, NumberTypes::KeptByTheTree,
                      [&](void* values) { return Vgetattr(groupId, index, values); });
}

double ReadGroupAttributeValue(std::int32_t fileId, std::int32_t groupId, std::int32_t index,
                               const StopSite& onFailure) {
    HEclear();
    const std::optional<AttributeLayout> layout = GroupAttributeLayout(fileId, groupId, index);
    if (!layout || layout->Records == FAIL) StopAfterFailure(onFailure);
    return NumberOrStop(
        ReadValues(*layout, NumberTypes::Any, [&](void* values) { return Vgetattr(groupId, index, values); }),
        onFailure);
}

}  // namespace morvik::hdf4
