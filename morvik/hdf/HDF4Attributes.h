#pragma once
// The first value of an attribute of a data set or of a group: one reader for
// the writers, whose checked reads stop on any failure, and for the browser,
// whose unchecked reads give less instead. A group attribute's values are a
// Vdata of the file, attached through the HDF4 layer's handles to count its
// records.
//
// No HDF4 header here (see HDF4Calls.h).

#include <cstdint>
#include <optional>
#include <string>

#include "hdf/HDF4Calls.h"

namespace morvik::hdf4 {

// An attribute of a data set or a group as its reader gives it: its name and
// number type, and its first value, read into a buffer that holds every value
// it stores, so that a malformed attribute cannot overrun it: as a real when
// the type is a number (for the browser's unchecked reads, only float32 and
// int32, the types its record keeps a value of: no other is read), as text
// (its values, cut at the first NUL) when it is char8. Neither when it holds
// no value, its type is neither, or its values were not read.
struct Attribute {
    std::string Name;
    std::int32_t NumberType = 0;
    std::optional<double> Number;
    std::optional<std::string> Text;
};

// Data-set attribute `index`: SDattrinfo, then SDreadattr. Unchecked: nothing
// when SDattrinfo fails, no value when SDreadattr does. Checked: the first
// value as a real; a failed call, a text or an empty attribute fails.
std::optional<Attribute> ReadAttribute(std::int32_t id, std::int32_t index, UncheckedCall);
double ReadAttributeValue(std::int32_t id, std::int32_t index, const StopSite& onFailure);

// Group attribute `index` of the group attached in the file: Vattrinfo2, then
// Vgetattr, which reads every record of the attribute's values (a Vdata of
// the file, attached to count them; a well-formed attribute has one record,
// while Vattrinfo2 counts the values of one).
// Unchecked, for reads that a damaged file must not lead: Vattrinfo first,
// nothing when it fails (it refuses values that are not the one field of an
// attribute); no value when Vattrinfo2 fails or the values' Vdata cannot be
// read or holds other than one record. Checked: the first value as a real,
// whatever the number of records; a failed call, a text or an empty attribute
// fails.
std::optional<Attribute> ReadGroupAttribute(std::int32_t fileId, std::int32_t groupId, std::int32_t index,
                                            UncheckedCall);
double ReadGroupAttributeValue(std::int32_t fileId, std::int32_t groupId, std::int32_t index,
                               const StopSite& onFailure);

}  // namespace morvik::hdf4
