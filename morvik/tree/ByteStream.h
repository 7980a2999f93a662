#pragma once
// The byte stream between the helper program and the library: reading or
// writing exactly `size` bytes, false when the stream ended or failed,
// numbers in the machine's own form (both ends are of one build), and texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

// The longest text the stream carries: a longer one is written cut to it, and
// a longer length read is no text.
inline constexpr std::uint32_t MaxStreamTextLength = 1 << 16;

// A text: its length (uint32) and its bytes.
inline bool WriteText(const WriteBytes& write, const std::string& text) {
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), MaxStreamTextLength));
    return WriteValue(write, length) && write(text.data(), length);
}

inline bool ReadText(const ReadBytes& read, std::string& text) {
    std::uint32_t length = 0;
    if (!ReadValue(read, length) || length > MaxStreamTextLength) return false;
    text.assign(length, '\0');
    return read(text.data(), length);
}

}  // namespace morvik
