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
// it was opened, and what each write takes by the close. Every guarded
// routine checks before it writes that the close will still fit, and refuses
// the write otherwise, so that the file can still be closed whole
// (HDFReferenceNumbers.h).
//
// The costs, measured with HDF4 4.2 on the module's own writes:
// - a data set takes 5 numbers of its own, 2 per dimension and 1 per
//   attribute; a data set of the module has 11 attributes (its fill value, its
//   valid range, "Name", "Maximum", "Minimum", "Media", "Units" and its four
//   data strings), so 18, 20 or 22 numbers for rank 1, 2 or 3;
// - a group, and an attribute of a group, take 1 each; a new member of a
//   group takes none;
// - once a data set is written in a file opened to add, the close describes
//   the data sets again under new numbers: 1 for the SD interface, 1 per file
//   attribute, and each data set found at the opening less the 2 numbers of
//   its data, which it keeps. The numbers of the old description are not used
//   again before the last number is reached, so each opening that adds a
//   data set costs about as much as the file's whole description.
// The count is exact for the module's own files; for a file of another
// writer it may be above HDF4's number (a dimension that data sets share is
// counted with each of them), never below.

#include <cstdint>

#include "hdf/HDF4Calls.h"

namespace morvik {

// What the count keeps free below HDF4's last number: what a write may take
// that the count does not see. Nothing is left unseen: the module counts each
// object it makes, and the opening counts the numbers of every entry of the
// file, deleted ones included, as HDF4 does. A close may reach the last
// number itself; HDF4 looks for free numbers only past it.
inline constexpr std::int64_t HDFReferenceMargin = 0;

// The highest reference number that the module lets a file's close reach.
inline constexpr std::int64_t HDFReferenceLimit = hdf4::MaxReferenceNumber - HDFReferenceMargin;

// The attributes that the data-set writers give every data set.
inline constexpr std::int32_t HDFDataSetAttributes = 11;

// Numbers taken by the close: a new data set of the rank with that many
// attributes; a new group; a new attribute of a group or a data set.
std::int64_t HDFDataSetReferences(std::int32_t Rank, std::int32_t Attributes = HDFDataSetAttributes);
inline constexpr std::int64_t HDFGroupReferences = 1;
inline constexpr std::int64_t HDFAttributeReferences = 1;

// The count of an instance opened for writing (not kept for reading); read
// through HDFReferencesAtClose (HDFReferenceNumbers.h).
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

}  // namespace morvik
