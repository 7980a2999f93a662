#pragma once
// HDFReadScalar: reads one data set of an open results file into a caller's
// array of single-precision reals of rank 1, 2 or 3.
//
// The data set is found by its reference number SDSRef, or, without one, by
// the current item's names (HDFCurrentItem.h): the member named SDSName of
// the group named VGName, the last such member when there are several;
// members that are not data sets, or cannot be selected, never match. The
// first search of a group selects each of its members to learn their names,
// which the instance keeps (HDFGroupMemberNames.h) until something is written
// through the module, so reading every data set of a group costs one pass
// over its members, not one per read.
//
// Which stored values land where follows the current item's bounds ILB, IUB,
// JLB, JUB and KLB (stored extents listed slowest first, d0, d1, d2, 0-based
// stored positions):
//   - 3D: the whole stored field, stored [a][b][c] to Scalar3D(ILB + b,
//     JLB + a, KLB + c), the inverse of the 3D writer's order: the field
//     comes back from the array's lower bounds when ILB, JLB, KLB are them.
//   - 2D: the window I = ILB..IUB, J = JLB..JUB of the stored field (1-based,
//     I along the stored last dimension, J along the first) lands at index 1
//     of the array in both dimensions: Scalar2D(1 + i - ILB, 1 + j - JLB) =
//     stored [j - 1][i - 1]. With a lower bound other than 1 for the window
//     the array does not get the field back at its own indexes.
//   - 1D: Scalar1D(1 + i - ILB) = stored [i - 1] for i = ILB..IUB.
// For 1D and 2D the array's lower bounds must be 0 or 1, and the stored field
// at least as large as the array from index 1 (a larger one is accepted, and
// only the window is read from it); an array with lower bound 0 keeps its
// element 0. An empty window, or a 3D field with an extent of 0, reads
// nothing.
//
// A window that lies outside the stored field or does not fit the array, and
// a 3D data set of another rank or one that does not fit the array, stop with
// a console line that says so; nothing outside either is read or written. A
// data set of another number type than float32 is read in its own type and
// converted to single precision.
//
// Without an array the data set is only found and selected, and its access
// ended. The instance must be idle (otherwise STAT is its ready code); it is
// write-locked during the call and its Start and Stride are left at (0, 0, 0)
// and (1, 1, 1). STAT 0. Every other failure is a fatal stop.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 1> Scalar1D,
                   std::optional<std::int32_t> SDSRef = std::nullopt, std::int32_t* STAT = nullptr);
void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 2> Scalar2D,
                   std::optional<std::int32_t> SDSRef = std::nullopt, std::int32_t* STAT = nullptr);
void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 3> Scalar3D,
                   std::optional<std::int32_t> SDSRef = std::nullopt, std::int32_t* STAT = nullptr);
// Without an array.
void HDFReadScalar(T_HDFOutput* Obj, std::optional<std::int32_t> SDSRef = std::nullopt,
                   std::int32_t* STAT = nullptr);

// The memory HDFReadScalar takes for each value it reads of the data set of
// reference SDSRef in the SD interface sdId, beside the caller's array: the
// buffer that a data set of another number type than float32 is read into
// before it is converted, and a work buffer of a float a value where the
// values do not land in the array in their stored order. They do for 1D,
// and for 2D when the array's rows are as long as the window's
// (`arrayIsWindow`: an array whose bounds are the window's, from 1); a 3D
// field always takes the work buffer. A data set that cannot be described
// counts the work buffer. Nothing of the instance is used or changed.
std::size_t HDFReadScalarBytesPerValue(std::int32_t sdId, std::int32_t SDSRef, bool arrayIsWindow);

}  // namespace morvik
