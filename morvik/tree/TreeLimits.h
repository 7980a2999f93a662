#pragma once
// The limits of one walk into a file's tree (HDFTreeWalk.h), and so of every
// tree listing (TreeListing.h): the walk stops at them, and a listing read
// from the helper program's answer must keep within them.

#include <cstddef>

namespace morvik {

// The most group and data-set members one walk visits, and so the most items
// one tree holds. A group shown under several parents is shown in full under
// each, so a small file whose groups share members layer upon layer would
// otherwise make a tree of millions of items, or, with members that refer to
// nothing, keep the walk busy for hours.
inline constexpr std::size_t MaxTreeItems = 50000;
// The most levels of items below the file item.
inline constexpr std::size_t MaxTreeDepth = 100;

}  // namespace morvik
