#pragma once
// The horizontal-velocity writers: a horizontal vector field (a velocity, a
// residual velocity, a residual flux or a residual flux velocity) stored as
// two scalar fields, one per component, each in a group of its own inside a
// parent group that names the vector.
//
// The parent is the current item's group (VGName, with VGClass when it is
// made); its name picks the component groups' names, exactly and
// case-sensitively:
//   "Horizontal Velocity"  "Velocity - X", "Velocity - Y"
//   "Residual Velocity"    "Residual Velocity - X", "Residual Velocity - Y"
//   "Residual Flux"        "Residual Flux - X", "Residual Flux - Y"
//   "Residual Flux Vel."   "Residual Flux Vel. - U", "Residual Flux Vel. - V"
//   any other name         "X", "Y"
// The first call for a parent name makes the three groups; every call writes
// VelocityX into the first component group and VelocityY into the second as
// the scalar writers do (data sets named "Velocity - X_12" and so on, the
// groups' range and instant count), over the current item's window of both
// arrays. The parent group then takes the largest speed of the field as its
// "Maximum" ("Minimum" 0.0) and counts one more instant: points where either
// component is -55.0 or less are left out, and a field without any point
// left gives 0.0.
//
// The record is left describing the second component group and its last data
// set: VGName is that group's name, VGClass "Auxilary", SDSName the generated
// name. Both windows are checked before anything is written. An idle
// instance is needed (otherwise STAT is its ready code and nothing is
// written); its write lock is held for the whole call; STAT 0.
//
// A write whose file could not close within HDF4's reference numbers is
// refused, before anything is written (HDFReferenceNumbers.h).

#include <cstdint>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

void HDFWriteHorizontalVelocity2D(T_HDFOutput* Obj, BoundedArrayView<const float, 2> VelocityX,
                                  BoundedArrayView<const float, 2> VelocityY, std::int32_t* STAT = nullptr);
void HDFWriteHorizontalVelocity(T_HDFOutput* Obj, BoundedArrayView<const float, 3> VelocityX,
                                BoundedArrayView<const float, 3> VelocityY, std::int32_t* STAT = nullptr);

}  // namespace morvik
