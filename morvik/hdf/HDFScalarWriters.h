#pragma once
// The scalar field writers: one field of 1, 2 or 3 dimensions per call
// becomes one float32 data set in the group of the current item, whose range
// ("Minimum", "Maximum") and instant count ("NumeroInstantes") are brought up
// to date.
//
// Everything comes from the current item (HDFSetCurrentItem): the group's
// name and class, the data set's name, units and fill value, the instant and
// the window ILB..IUB, JLB..JUB, KLB..KUB of the caller's array that is
// written, addressed in the array's own index space. A window that is not
// empty must lie inside the array: otherwise the writer stops, saying so,
// before anything is read or written.
//
// A data set named "NotDefined" is named after its group and instant
// instead: "WaterLevel_7", "Velocity - X_12" (HDFInstantNumberText), and the
// record keeps that name for the writes that follow.
//
// The public writers need an idle instance (otherwise STAT is its ready
// code and nothing is written) and hold its write lock for the whole write;
// STAT 0. The workers ending in _1 check nothing and take no lock: their
// caller holds it. Failures of the data-set and group routines are fatal.
//
// A write whose file could not close within HDF4's reference numbers is
// refused, before anything is written (HDFReferenceNumbers.h).

#include <cstdint>
#include <string>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

// The instant as the generated names carry it: written in 3 columns, then
// stripped of its blanks: "7", "120", "-5"; "***" when it does not fit.
std::string HDFInstantNumberText(std::int32_t Instant);

void HDFWriteScalar1D(T_HDFOutput* Obj, BoundedArrayView<const float, 1> Scalar1D,
                      std::int32_t* STAT = nullptr);
void HDFWriteScalar2D(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Scalar2D,
                      std::int32_t* STAT = nullptr);
void HDFWriteScalar3D(T_HDFOutput* Obj, BoundedArrayView<const float, 3> Scalar3D,
                      std::int32_t* STAT = nullptr);

void HDFWriteScalar2D_1(T_HDFOutput& Obj, BoundedArrayView<const float, 2> Scalar2D);
void HDFWriteScalar3D_1(T_HDFOutput& Obj, BoundedArrayView<const float, 3> Scalar3D);

}  // namespace morvik
