#pragma once
// The reference-number count of an open results file (HDFReferenceCount.h)
// as the writers keep it on their instance, and the check every public writer
// makes before its write lock that the file's close will still fit in HDF4's
// reference numbers.

#include <cstdint>
#include <string_view>

#include "hdf/HDF4Handles.h"
#include "hdf/HDFReferenceCount.h"

namespace morvik {

struct T_HDFOutput;

// The most that one call of a writer takes by the close (a group it may find
// is counted as made), and whether it writes a data set.
struct HDFReferenceCost {
    std::int64_t Numbers = 0;
    bool WritesDataSets = false;
};

// The highest reference number that the file will hold after its close, as
// the instance counts it.
std::int64_t HDFReferencesAtClose(const T_HDFOutput& Obj);

// What the writers count as they make each object: a data set (it also
// makes the close describe the data sets again), a group or attribute.
void CountDataSet(T_HDFOutput& Obj, std::int32_t Rank, std::int32_t Attributes = HDFDataSetAttributes);
void CountObjects(T_HDFOutput& Obj, std::int64_t Numbers);

// A new group of the instance's file attached for writing, untested (not
// open when HDF4 refuses it), and counted as made.
hdf4::Group AttachNewGroup(T_HDFOutput& Obj);

// The check that a public writer makes before its write lock: when the call
// would take the close past HDFReferenceLimit, a console line says that the
// file holds as many data sets as HDF4's reference numbers allow, then the
// stop with StopText. Nothing is written and the instance is left idle, so
// that the file still closes whole.
void CheckReferenceNumbers(const T_HDFOutput& Obj, const HDFReferenceCost& Cost, std::string_view Routine,
                           std::string_view StopText);

}  // namespace morvik
