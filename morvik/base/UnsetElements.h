#pragma once
// Containers whose elements are not cleared when they are made: for a buffer
// that is filled whole before any element is read (a data set's values read
// from a file or a pipe), clearing it first only touches every page once
// more. UnsetElementsAllocator leaves an element made without a value as the
// memory held it (default-initialised); an element made with a value gets
// it. A std::vector with it, sized with vector(n) or resize(n), holds unset
// numbers; vector(n, value) fills as usual.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvik {

template <class T>
class UnsetElementsAllocator : public std::allocator<T> {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UnsetElementsAllocator<U>;
    };

    UnsetElementsAllocator() = default;
    template <class U>
    UnsetElementsAllocator(const UnsetElementsAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

// Numbers that the caller fills whole before it reads any.
template <class T>
using UnsetVector = std::vector<T, UnsetElementsAllocator<T>>;

}  // namespace morvik
