#pragma once
// The results-file layout and the routines that every writer of the module
// shares: the data-set writers with their field statistics, the group
// membership and the group attributes.
//
// Layout: every data set is float32, of rank 1, 2 or 3, deflated at level 5,
// with the item's fill value, its valid range (maximum, minimum), the
// attributes "Name", "Maximum", "Minimum", "Media" and "Units" in this order,
// and its data strings (label, unit, " ", " "). It belongs to the group named
// VGName, created with VGClass when the file has none of that name; a group
// carries "NumeroInstantes" (int32, the writes into it) and "Minimum" and
// "Maximum" (float32, the range of what was written into it). Dimensions are
// listed slowest first: a 2D field (I, J) is stored [nj][ni], a 3D field
// (I, J, K) is stored [nj][ni][nk], K fastest.
//
// These routines check no instance state and take no lock: the public writer
// that calls them holds the write lock and has described the item (names,
// units, fill value, bounds, SDSRank, Edges), then calls, in this order:
// WriteSDS1D/2D/3D, InsertObj2VG with tag 720, UpdateMinMax,
// UpdateNumbersOfInstants. Every failed HDF4 call is fatal, with the texts
// "istat error - <routine> - ModuleHDFOutPut - Error <n>"; a failed
// SDsetdatastrs only writes the warning "WriteSDS - ModuleHDFOutPut - Wrn 01".

#include <cstdint>
#include <optional>
#include <string>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

// The statistics' minimum before any value is seen: what "Minimum" holds when
// no value lies above the fill value.
inline constexpr float HDFNoMinimum = 1.0E35f;

// Create, write and describe a data set named SDSName from data that holds
// exactly the item's bounds (element 1 is value (ILB), (ILB, JLB) or (ILB,
// JLB, KLB)), its extents equal to Edges. A bound the rank needs that is not
// set stops with "Error in file ModuleHDFOutput -> Error n.SDS 25" (1D),
// "Error in file ModuleHDFOutput -> Error n. 24" (2D) or "... -> Error n. 23"
// (3D); data that does not hold the item's bounds stops too. Sets SDSID,
// SDSRef and SDSIndex (first data set of that name), Start (0, 0, 0) and
// Stride (1, 1, 1). "Media" is the fill value when no value lies above it.
// When HDF4 refuses the data set (a file holds at most 5000), a console line
// says so before the stop of the next call.
void WriteSDS1D(T_HDFOutput& Obj, BoundedArrayView<const float, 1> Data1D);
void WriteSDS2D(T_HDFOutput& Obj, BoundedArrayView<const float, 2> Data2D);
void WriteSDS3D(T_HDFOutput& Obj, BoundedArrayView<const float, 3> Data3D);

// The older writer of the particle writers: the 3D, else the 2D, else the 1D
// writer above for the first of the arrays that is given (nothing when none
// is), its failures named "WriteSDS_old".
void WriteSDS_old(T_HDFOutput& Obj, std::optional<BoundedArrayView<const float, 1>> Data1D = std::nullopt,
                  std::optional<BoundedArrayView<const float, 2>> Data2D = std::nullopt,
                  std::optional<BoundedArrayView<const float, 3>> Data3D = std::nullopt);

// Field statistics over the item's bounds, first index fastest, the array
// addressed in its own index space: Maximum is the largest value (fill
// values included) starting from the range's first value; Minimum the
// smallest value above FillValue, HDFNoMinimum when there is none; Mean the
// mean of the values above FillValue, summed in double precision, left as it
// was when there is none. An empty range has no first value: Maximum is then
// the fill value. A range outside the array stops.
void ComputeMinMaxMean1D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 1> Data1D);
void ComputeMinMaxMean2D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 2> Data2D);
void ComputeMinMaxMean3D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 3> Data3D);
// The same over the first of the arrays that is given (1D, then 2D, then
// 3D); nothing changes when none is.
void ComputeMinMaxMean(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                       std::optional<BoundedArrayView<const float, 1>> Data1D = std::nullopt,
                       std::optional<BoundedArrayView<const float, 2>> Data2D = std::nullopt,
                       std::optional<BoundedArrayView<const float, 3>> Data3D = std::nullopt);

// Puts the object SDSRef with the tag into the first group named VGName,
// creating it with VGClass when there is none; sets VGRef and VGID.
void InsertObj2VG(T_HDFOutput& Obj, std::int32_t Tag);

// Lowers the group VGRef's "Minimum" and raises its "Maximum" (creating them
// when absent) to take in the data set SDSID's "Minimum" and "Maximum", or,
// with a value, the pair (0.0, value).
void UpdateMinMax(T_HDFOutput& Obj, std::optional<float> Maximum = std::nullopt);

// Counts one more write into the group VGRef: "NumeroInstantes" becomes 1
// when absent, n + 1 otherwise.
void UpdateNumbersOfInstants(T_HDFOutput& Obj);

}  // namespace morvik
