#pragma once
// The record of one node of the browser's tree, as Morvik hands it to its
// host: a fixed external layout, with the tags and attribute types that fill
// it. No Qt here, so that a program that only reads records needs nothing
// else; morvik/morvik.h includes it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace morvik {

// The record of one tree node, handed to the host. Its layout is a fixed
// external format of 5,564 bytes without padding: 32-bit little-endian
// integers, IEEE single-precision reals, and character fields padded with
// blanks and carrying no terminator.
//
// Only the first min(NAttributes, 20) attribute slots are filled; nothing
// beyond them may be read. Rank and Dims are set for data sets only.
struct T_HDFItem {
    static constexpr int TextLength = 128;
    static constexpr int AttributeSlots = 20;

    char FileName[TextLength];              // the file the item was read from
    char ItemName[TextLength];              // the group's or data set's name
    std::int32_t RefNum;                    // HDF reference number
    std::int32_t Tag;                       // 1965 group, 720 data set, 0 nothing selected
    std::int32_t Rank;                      // number of dimensions of a data set
    std::int32_t Dims[3];                   // extents, fastest-varying dimension first
    std::int32_t NAttributes;               // attributes of the item in the file (may exceed 20)
    std::int32_t AttrType[AttributeSlots];  // 4 text, 5 float32, 24 int32, ...
    char AttrName[AttributeSlots][TextLength];
    float AttrValue[AttributeSlots];            // first value of a number attribute
    char AttrText[AttributeSlots][TextLength];  // first 128 characters of a text attribute
};

inline constexpr std::int32_t TagGroup = 1965;
inline constexpr std::int32_t TagDataSet = 720;

inline constexpr std::int32_t AttrTypeText = 4;
inline constexpr std::int32_t AttrTypeFloat32 = 5;
inline constexpr std::int32_t AttrTypeInt32 = 24;

static_assert(std::endian::native == std::endian::little, "T_HDFItem holds little-endian numbers");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "T_HDFItem holds IEEE single-precision reals");
static_assert(sizeof(T_HDFItem) == 5564);
static_assert(offsetof(T_HDFItem, FileName) == 0);
static_assert(offsetof(T_HDFItem, ItemName) == 128);
static_assert(offsetof(T_HDFItem, RefNum) == 256);
static_assert(offsetof(T_HDFItem, Tag) == 260);
static_assert(offsetof(T_HDFItem, Rank) == 264);
static_assert(offsetof(T_HDFItem, Dims) == 268);
static_assert(offsetof(T_HDFItem, NAttributes) == 280);
static_assert(offsetof(T_HDFItem, AttrType) == 284);
static_assert(offsetof(T_HDFItem, AttrName) == 364);
static_assert(offsetof(T_HDFItem, AttrValue) == 2924);
static_assert(offsetof(T_HDFItem, AttrText) == 3004);

}  // namespace morvik
