#pragma once
// The window of a caller's array that a writer reads: the current item's
// bounds (ILB..IUB, JLB..JUB, KLB..KUB, as many as the array's rank), checked
// against the array before anything is read, and handed to the data-set
// writers as an array that holds exactly the window.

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

// The item's bounds of the first Rank dimensions.
template <std::size_t Rank>
ArrayBounds<Rank> ItemWindow(const T_HDFOutput& Obj) {
    static_assert(Rank <= 3);
    const std::array<std::int32_t, 3> lower{Obj.ILB, Obj.JLB, Obj.KLB};
    const std::array<std::int32_t, 3> upper{Obj.IUB, Obj.JUB, Obj.KUB};
    ArrayBounds<Rank> window;
    for (std::size_t d = 0; d < Rank; ++d) {
        window.Lower[d] = lower[d];
        window.Upper[d] = upper[d];
    }
    return window;
}

// "I 2..4, J 1..3": index ranges, one per dimension, as the messages about
// windows and arrays show them.
std::string IndexRanges(std::span<const std::int32_t> lower, std::span<const std::int32_t> upper);
std::string IndexRanges(std::span<const std::int64_t> lower, std::span<const std::int64_t> upper);
template <std::size_t Rank>
std::string IndexRanges(const ArrayBounds<Rank>& bounds) {
    return IndexRanges(std::span<const std::int32_t>(bounds.Lower),
                       std::span<const std::int32_t>(bounds.Upper));
}

// Stops when the window is not empty and does not lie inside the array's
// bounds: a console line gives both, then the stop text
// "<Routine> - ModuleHDFOutput - window outside the <ArrayName> array".
void CheckWindowInside(std::span<const std::int32_t> windowLower, std::span<const std::int32_t> windowUpper,
                       std::span<const std::int32_t> arrayLower, std::span<const std::int32_t> arrayUpper,
                       std::string_view Routine, std::string_view ArrayName);

template <std::size_t Rank>
void CheckWindow(const ArrayBounds<Rank>& Window, const ArrayBounds<Rank>& Array, std::string_view Routine,
                 std::string_view ArrayName) {
    CheckWindowInside(Window.Lower, Window.Upper, Array.Lower, Array.Upper, Routine, ArrayName);
}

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

// The window (checked beforehand) of the array as an array of the window's
// bounds: the array itself when the window is all of it, else a copy made in
// `copy` (StopText when there is no room for it).
template <std::size_t Rank>
BoundedArrayView<const float, Rank> WindowView(BoundedArrayView<const float, Rank> Array,
                                               const ArrayBounds<Rank>& Window,
                                               BoundedArray<float, Rank>& copy, std::string_view StopText) {
    if (Window == Array.Bounds()) return Array;
    copy = WorkArray<Rank>(Window, StopText);
    const std::size_t row = Window.Extent(0);
    if (copy.empty()) return copy.View();
    const std::int32_t i0 = Window.Lower[0];
    float* out = copy.data();
    if constexpr (Rank == 1) {
        std::copy_n(&Array(i0), row, out);
    } else if constexpr (Rank == 2) {
        for (std::int32_t j = Window.Lower[1]; j <= Window.Upper[1]; ++j, out += row)
            std::copy_n(&Array(i0, j), row, out);
    } else {
        for (std::int32_t k = Window.Lower[2]; k <= Window.Upper[2]; ++k)
            for (std::int32_t j = Window.Lower[1]; j <= Window.Upper[1]; ++j, out += row)
                std::copy_n(&Array(i0, j, k), row, out);
    }
    return copy.View();
}

}  // namespace morvik
