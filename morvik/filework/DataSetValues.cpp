/*
 * Builds the float arrays that hold one data set's values for ranks 1 to 3 and reads them through
 * the HDF reader's current-item window. Bounds turns the array shape into the window that
 * HDFSetCurrentItem needs before HDFReadScalar runs. ValuesOf gives every shape as one flat span,
 * so callers can fill or check values without knowing the rank.
 */
#include "filework/DataSetValues.h"

#include "filework/MemoryRoom.h"
#include "hdf/HDFCurrentItem.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFReader.h"

#include <algorithm>
#include <type_traits>

namespace morvik {
namespace {

// A zero or negative dimension counts as no values.
std::size_t Extent(std::int32_t dim) { return dim > 0 ? static_cast<std::size_t>(dim) : 0; }

// The array's bounds as the reader's window.
CurrentItemFields Bounds(const DataSetValues& values) {
    CurrentItemFields fields;
    if (const auto* a = std::get_if<Values1D>(&values)) {
        fields.ILB = 1, fields.IUB = a->UpperBound(0);
    } else if (const auto* b = std::get_if<Values2D>(&values)) {
        fields.ILB = 1, fields.IUB = b->UpperBound(0);
        fields.JLB = 1, fields.JUB = b->UpperBound(1);
    } else if (const auto* c = std::get_if<Values3D>(&values)) {
        fields.ILB = 1, fields.IUB = c->UpperBound(0);
        fields.JLB = 1, fields.JUB = c->UpperBound(1);
        fields.KLB = 1, fields.KUB = c->UpperBound(2);
    }
    return fields;
}

template <std::size_t Rank>
BoundedArray<float, Rank> MakeArray(const ArrayBounds<Rank>& bounds, FirstValues first) {
    if (first == FirstValues::Unset) return BoundedArray<float, Rank>(bounds, UnsetArray{});
    return BoundedArray<float, Rank>(bounds);
}

}  // namespace

std::size_t ValueCount(std::int32_t rank, const std::array<std::int32_t, 3>& dims) {
    // A rank outside 1 to 3 has no values; otherwise only the first rank dimensions multiply. For
    // example, rank 2 with dims {3, 4, 7} gives 12, and rank 3 with {2, -1, 5} gives 0.
    if (rank < 1 || rank > 3) return 0;
    std::size_t count = 1;
    for (std::int32_t d = 0; d < rank; ++d)
        count = SizeProduct(count, Extent(dims[static_cast<std::size_t>(d)]));
    return count;
}

DataSetValues MakeDataSetValues(std::int32_t rank, const std::array<std::int32_t, 3>& dims,
                                FirstValues first) {
    switch (rank) {
        case 1:
            return MakeArray(ArrayBounds<1>{{1}, {dims[0]}}, first);
        case 2:
            return MakeArray(ArrayBounds<2>{{1, 1}, {dims[0], dims[1]}}, first);
        case 3:
            // A three-dimensional array takes its extents in the order dims[1], dims[2], dims[0],
            // so dims {4, 2, 3} gives a 2 by 3 by 4 array; ranks 1 and 2 keep the given order.
            return MakeArray(ArrayBounds<3>{{1, 1, 1}, {dims[1], dims[2], dims[0]}}, first);
        default:
            return {};
    }
}

std::span<float> ValuesOf(DataSetValues& values) {
    return std::visit(
        [](auto& array) -> std::span<float> {
            // The monostate alternative has no Elements, so it is filtered out at compile time and
            // yields an empty span.
            if constexpr (std::is_same_v<std::decay_t<decltype(array)>, std::monostate>) return {};
            else return array.Elements();
        },
        values);
}

std::span<const float> ValuesOf(const DataSetValues& values) {
    return std::visit(
        [](const auto& array) -> std::span<const float> {
            if constexpr (std::is_same_v<std::decay_t<decltype(array)>, std::monostate>) return {};
            else return array.Elements();
        },
        values);
}

std::size_t ReadingBytes(T_HDFOutput* instance, std::int32_t ref, std::size_t count) {
    // An empty read skips the reader's query. Otherwise each value needs a float plus the reader's
    // per-value bytes, so 100 values at 8 bytes each give 1200.
    if (count == 0) return 0;
    return SizeProduct(count, sizeof(float) + HDFReadScalarBytesPerValue(instance->SDID, ref, true));
}

// HDFReadScalarBytesPerValue is never less than the work buffer's float
// for a 3D field, which is never read in place.
std::size_t LeastReadingBytes(std::int32_t rank, std::size_t count) {
    // For 10 values this gives 80 bytes at rank 3 and 40 at rank 1 or 2.
    return SizeProduct(count, sizeof(float) + (rank == 3 ? sizeof(float) : 0));
}

DataSetValues ReadDataSetValues(T_HDFOutput* instance, std::int32_t ref, std::int32_t rank,
                                const std::array<std::int32_t, 3>& dims, std::int32_t& STAT) {
    // The reader fills every value of a one- or two-dimensional array or
    // stops; a three-dimensional field smaller than the array leaves the rest
    // as it was.
    DataSetValues values = MakeDataSetValues(rank, dims, rank == 3 ? FirstValues::Zero : FirstValues::Unset);
    // The window must match the array before reading; a nonzero STAT here skips the read entirely.
    HDFSetCurrentItem(instance, Bounds(values), &STAT);
    // A data set without values has nothing to read.
    if (STAT == 0 && !ValuesOf(values).empty()) {
        std::visit(
            [&](auto& array) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(array)>, std::monostate>)
                    HDFReadScalar(instance, array.View(), ref, &STAT);
            },
            values);
    }
    // On any failure every value is set to 0, so the caller never gets a partly read or unset
    // array.
    if (STAT != 0) std::ranges::fill(ValuesOf(values), 0.0f);
    return values;
}

}  // namespace morvik
