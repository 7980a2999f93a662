#pragma once
// The byte stream between the helper program and the library: reading or
// writing exactly `size` bytes, false when the stream ended or failed, and
// numbers in the machine's own form (both ends are of one build).

#include <cstddef>
#include <functional>

namespace morvik {

using ReadBytes = std::function<bool(void* data, std::size_t size)>;
using WriteBytes = std::function<bool(const void* data, std::size_t size)>;

template <typename T>
bool WriteValue(const WriteBytes& write, T value) {
    return write(&value, sizeof value);
}

template <typename T>
bool ReadValue(const ReadBytes& read, T& value) {
    return read(&value, sizeof value);
}

}  // namespace morvik
