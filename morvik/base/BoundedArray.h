#pragma once
// Arrays that carry their own lower and upper bound in each dimension, as the
// modelling system's fields are declared (Field(ILB:IUB, JLB:JUB)): an element
// is addressed in the array's own index space, and the first index varies
// fastest in memory.
//
// BoundedArray owns its elements. BoundedArrayView designates elements held
// elsewhere (contiguous, first index fastest) with the same indexing. Routines
// take views, so a BoundedArray passes as one, as does any buffer wrapped with
// its bounds; a view of const elements only reads.
//
// An upper bound below its lower bound gives an extent of 0: the array is
// empty. Bounds whose element count does not fit in memory's sizes make no
// array (std::length_error). Element access is unchecked; Contains tells
// whether an index lies inside the bounds. An array made with UnsetArray
// leaves its elements as memory held them, for a caller that writes every one
// before it reads any.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#include "base/UnsetElements.h"

namespace morvik {

// Asks a BoundedArray for elements left unset.
struct UnsetArray {};

template <std::size_t Rank>
struct ArrayBounds {
    static_assert(Rank >= 1, "an array has at least one dimension");

    // The bounds of an empty array: 1 .. 0 in every dimension.
    std::array<std::int32_t, Rank> Lower = Filled(1);
    std::array<std::int32_t, Rank> Upper = Filled(0);

    // Elements along dimension d (0-based): Upper - Lower + 1, or 0.
    std::size_t Extent(std::size_t d) const {
        const std::int64_t extent = std::int64_t{Upper[d]} - Lower[d] + 1;
        return extent > 0 ? static_cast<std::size_t>(extent) : 0;
    }

    // Elements in all: the product of the extents, or the largest size_t
    // when the product does not fit, so that no array of such bounds is ever
    // made smaller than they say (its allocation fails instead).
    std::size_t Size() const {
        std::size_t size = 1;
        for (std::size_t d = 0; d < Rank; ++d)
            if (__builtin_mul_overflow(size, Extent(d), &size))
                return std::numeric_limits<std::size_t>::max();
        return size;
    }

    bool Contains(const std::array<std::int32_t, Rank>& index) const {
        for (std::size_t d = 0; d < Rank; ++d)
            if (index[d] < Lower[d] || index[d] > Upper[d]) return false;
        return true;
    }
    template <std::integral... Index>
    bool Contains(Index... index) const {
        static_assert(sizeof...(Index) == Rank, "one index per dimension");
        const std::array<std::int64_t, Rank> at{static_cast<std::int64_t>(index)...};
        for (std::size_t d = 0; d < Rank; ++d)
            if (at[d] < Lower[d] || at[d] > Upper[d]) return false;
        return true;
    }

    // Position in memory of the element at the index (inside the bounds).
    std::size_t Offset(const std::array<std::int32_t, Rank>& index) const {
        std::size_t offset = 0;
        std::size_t stride = 1;
        for (std::size_t d = 0; d < Rank; ++d) {
            offset += static_cast<std::size_t>(std::int64_t{index[d]} - Lower[d]) * stride;
            stride *= Extent(d);
        }
        return offset;
    }
    template <std::integral... Index>
    std::size_t Offset(Index... index) const {
        static_assert(sizeof...(Index) == Rank, "one index per dimension");
        return Offset(std::array<std::int32_t, Rank>{static_cast<std::int32_t>(index)...});
    }

    friend bool operator==(const ArrayBounds&, const ArrayBounds&) = default;

private:
    static constexpr std::array<std::int32_t, Rank> Filled(std::int32_t value) {
        std::array<std::int32_t, Rank> bounds{};
        bounds.fill(value);
        return bounds;
    }
};

template <class T, std::size_t Rank>
class BoundedArrayView {
public:
    BoundedArrayView() = default;
    // The elements at data, bounds.Size() of them, first index fastest.
    BoundedArrayView(T* data, const ArrayBounds<Rank>& bounds) : data_(data), bounds_(bounds) {}
    // A view that reads what a view of changeable elements designates.
    template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
    BoundedArrayView(const BoundedArrayView<U, Rank>& other) : data_(other.data()), bounds_(other.Bounds()) {}

    const ArrayBounds<Rank>& Bounds() const { return bounds_; }
    std::int32_t LowerBound(std::size_t d) const { return bounds_.Lower[d]; }
    std::int32_t UpperBound(std::size_t d) const { return bounds_.Upper[d]; }
    std::size_t Extent(std::size_t d) const { return bounds_.Extent(d); }
    std::size_t size() const { return bounds_.Size(); }
    bool empty() const { return size() == 0; }
    T* data() const { return data_; }
    // Every element in memory order.
    std::span<T> Elements() const { return {data_, size()}; }

    template <std::integral... Index>
    bool Contains(Index... index) const {
        return bounds_.Contains(index...);
    }
    template <std::integral... Index>
    T& operator()(Index... index) const {
        return data_[bounds_.Offset(index...)];
    }

private:
    T* data_ = nullptr;
    ArrayBounds<Rank> bounds_;
};

template <class T, std::size_t Rank>
class BoundedArray {
public:
    BoundedArray() = default;
    // Every element T().
    explicit BoundedArray(const ArrayBounds<Rank>& bounds) : bounds_(bounds), elements_(bounds.Size(), T()) {}
    // Every element unset: each must be written before it is read.
    BoundedArray(const ArrayBounds<Rank>& bounds, UnsetArray) : bounds_(bounds), elements_(bounds.Size()) {}
    // BoundedArray<float, 2>({0, 1}, {ni + 1, nj}): Field(0:ni+1, 1:nj), every
    // element `value`.
    BoundedArray(const std::array<std::int32_t, Rank>& lower, const std::array<std::int32_t, Rank>& upper,
                 const T& value = T())
        : bounds_{lower, upper}, elements_(bounds_.Size(), value) {}

    operator BoundedArrayView<T, Rank>() { return {elements_.data(), bounds_}; }
    operator BoundedArrayView<const T, Rank>() const { return {elements_.data(), bounds_}; }
    BoundedArrayView<T, Rank> View() { return *this; }
    BoundedArrayView<const T, Rank> View() const { return *this; }

    const ArrayBounds<Rank>& Bounds() const { return bounds_; }
    std::int32_t LowerBound(std::size_t d) const { return bounds_.Lower[d]; }
    std::int32_t UpperBound(std::size_t d) const { return bounds_.Upper[d]; }
    std::size_t Extent(std::size_t d) const { return bounds_.Extent(d); }
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    T* data() { return elements_.data(); }
    const T* data() const { return elements_.data(); }
    std::span<T> Elements() { return elements_; }
    std::span<const T> Elements() const { return elements_; }

    template <std::integral... Index>
    bool Contains(Index... index) const {
        return bounds_.Contains(index...);
    }
    template <std::integral... Index>
    T& operator()(Index... index) {
        return elements_[bounds_.Offset(index...)];
    }
    template <std::integral... Index>
    const T& operator()(Index... index) const {
        return elements_[bounds_.Offset(index...)];
    }

private:
    ArrayBounds<Rank> bounds_;
    UnsetVector<T> elements_;
};

}  // namespace morvik
