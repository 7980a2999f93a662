#pragma once
// The current item's index ranges: its bounds ILB..IUB, JLB..JUB, KLB..KUB
// (as many as an array's rank), the part of a caller's array that a writer
// reads. They are checked against the array before anything is read, and
// that part is handed to the data-set writers as an array that holds exactly
// those ranges.

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/BoundedArray.h"
#include "base/RunTime.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

// The item's index ranges of the first Rank dimensions.
template <std::size_t Rank>
ArrayBounds<Rank> ItemRanges(const T_HDFOutput& Obj) {
    static_assert(Rank <= 3);
    const std::array<std::int32_t, 3> lower{Obj.ILB, Obj.JLB, Obj.KLB};
    const std::array<std::int32_t, 3> upper{Obj.IUB, Obj.JUB, Obj.KUB};
    ArrayBounds<Rank> ranges;
    for (std::size_t d = 0; d < Rank; ++d) {
        ranges.Lower[d] = lower[d];
        ranges.Upper[d] = upper[d];
    }
    return ranges;
}

// "I 2..4, J 1..3": index ranges, one per dimension, as the messages about
// ranges and arrays show them.
std::string IndexRanges(std::span<const std::int32_t> lower, std::span<const std::int32_t> upper);
std::string IndexRanges(std::span<const std::int64_t> lower, std::span<const std::int64_t> upper);
template <std::size_t Rank>
std::string IndexRanges(const ArrayBounds<Rank>& bounds) {
    return IndexRanges(std::span<const std::int32_t>(bounds.Lower),
                       std::span<const std::int32_t>(bounds.Upper));
}

// Stops when the ranges are not empty and do not lie inside the array's
// bounds: a console line gives both, then the stop text
// "<Routine> - ModuleHDFOutput - window outside the <ArrayName> array".
// Rank 1, 2 or 3.
template <std::size_t Rank>
void CheckRanges(const ArrayBounds<Rank>& Ranges, const ArrayBounds<Rank>& Array, std::string_view Routine,
                 std::string_view ArrayName);

// A new array of the bounds, every element 0; StopText when there is no room.
template <std::size_t Rank>
BoundedArray<float, Rank> WorkArray(const ArrayBounds<Rank>& Bounds, std::string_view StopText) {
    try {
        return BoundedArray<float, Rank>(Bounds);
    } catch (const std::bad_alloc&) {
        StopProgram(StopText);
    } catch (const std::length_error&) {
        StopProgram(StopText);
    }
}

// The part of the array within the ranges (checked beforehand) as an array
// of the ranges' bounds: the array itself when the ranges are all of it, else
// a copy made in `copy` (StopText when there is no room for it).
template <std::size_t Rank>
BoundedArrayView<const float, Rank> RangesView(BoundedArrayView<const float, Rank> Array,
                                               const ArrayBounds<Rank>& Ranges,
                                               BoundedArray<float, Rank>& copy, std::string_view StopText) {
    if (Ranges == Array.Bounds()) return Array;
    copy = WorkArray<Rank>(Ranges, StopText);
    const std::size_t row = Ranges.Extent(0);
    if (copy.empty()) return copy.View();
    const std::int32_t i0 = Ranges.Lower[0];
    float* out = copy.data();
    if constexpr (Rank == 1) {
        std::copy_n(&Array(i0), row, out);
    } else if constexpr (Rank == 2) {
        for (std::int32_t j = Ranges.Lower[1]; j <= Ranges.Upper[1]; ++j, out += row)
            std::copy_n(&Array(i0, j), row, out);
    } else {
        for (std::int32_t k = Ranges.Lower[2]; k <= Ranges.Upper[2]; ++k)
            for (std::int32_t j = Ranges.Lower[1]; j <= Ranges.Upper[1]; ++j, out += row)
                std::copy_n(&Array(i0, j, k), row, out);
    }
    return copy.View();
}

}  // namespace morvik
