#pragma once
// The module's count of a results file's reference numbers: what it costs,
// and the count an instance keeps (T_HDFOutput::References).
//
// HDF4 numbers the objects of a file with 16-bit reference numbers, and the
// SD interface takes most of its numbers only at the close (SDend), when it
// writes the description of the file's data sets. A close that runs out of
// numbers searches for free ones one at a time, for minutes, and then fails:
// the whole file is lost. HDF4 tells nothing of how many numbers are left,
// so the module keeps the count itself: the highest number the file held when
// it was opened, and what each write takes by the close. Every public writer
// checks before its write lock that the close will still fit, and refuses the
// write otherwise, so that the file can still be closed whole.
//
// The costs, measured with HDF4 4.2 on the module's own writes:
// - a data set takes 5 numbers of its own, 2 per dimension and 1 per
//   attribute; a data set of the module has 11 attributes (its fill value, its
//   valid range, "Name", "Maximum", "Minimum", "Media", "Units" and its four
//   data strings), so 18, 20 or 22 numbers for rank 1, 2 or 3;
// - a group, and an attribute of a group, take 1 each;
// - once a data set is written in a file opened to add, the close describes
//   the data sets again under new numbers: 1 for the SD interface, 1 per file
//   attribute, and each data set found at the opening less the 2 numbers of
//   its data, which it keeps. The numbers of the old description are not used
//   again before the last number is reached, so each opening that adds a
//   data set costs about as much as the file's whole description.

#include <cstdint>

namespace morvik {

// The highest reference number that the module lets a file's close reach:
// HDF4's last number (65535) less a margin of 1535 numbers (85 data sets of
// rank 1), for files of other writers whose description is counted by
// estimate.
inline constexpr std::int64_t HDFReferenceLimit = 64000;

// The attributes that the data-set writers give every data set.
inline constexpr std::int32_t HDFDataSetAttributes = 11;

// Numbers taken by the close: a new data set of the rank with that many
// attributes; a new group; a new attribute of a group or a data set.
std::int64_t HDFDataSetReferences(std::int32_t Rank, std::int32_t Attributes = HDFDataSetAttributes);
inline constexpr std::int64_t HDFGroupReferences = 1;
inline constexpr std::int64_t HDFAttributeReferences = 1;
// A group of the writers with its "Minimum", "Maximum" and "NumeroInstantes".
inline constexpr std::int64_t HDFRangeGroupReferences = HDFGroupReferences + 3 * HDFAttributeReferences;

// The count of an instance opened for writing (not kept for reading).
struct T_ReferenceCount {
    bool Kept = false;
    // The highest reference number that the file held at the opening.
    std::int64_t Held = 0;
    // What describing the data sets again takes at the close, once a data set
    // is written in this opening.
    std::int64_t Description = 0;
    bool DataSetWritten = false;
    // What the writes of this opening have taken, by the close.
    std::int64_t Made = 0;
};

// Counts what the file opened for writing holds: its highest reference
// number and what its description takes when written again.
void CountReferencesAtOpening(T_ReferenceCount& Count, std::int32_t FileID, std::int32_t SDID);

// The highest reference number that the file will hold after its close, as
// the count has it.
std::int64_t ReferencesAtClose(const T_ReferenceCount& Count);

}  // namespace morvik
