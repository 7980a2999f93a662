#pragma once
// The grid writer: the positions of the model grid's cell centres and
// corners in the group "Grid" (class "Auxilary"), and the bathymetry as a
// scalar field in the group "Bathymetry" (class "Scalar").
//
// The current item's bounds describe the cells: ni = IUB - ILB + 1 along I,
// nj along J, nk along K. The coordinates are given along the corner lines:
// XX along J (JLB..JUB + 1), YY along I (ILB..IUB + 1), or as fields XX2D,
// YY2D over the corners (ILB..IUB + 1, JLB..JUB + 1), which take the place of
// XX and YY when given. Data sets, in this order:
//   "POSP2D_XX", "POSP2D_YY"  ni x nj         centres: (XX(j) + XX(j+1)) / 2,
//                                             (YY(i) + YY(i+1)) / 2
//   "POSC2D_XX", "POSC2D_YY"  (ni+1) x (nj+1) corners: XX(j), YY(i)
//   with ZZ, "POSP3D_XX", "POSP3D_YY", "POSP3D_ZZ" (ni x nj x nk) and
//   "POSC3D_XX", "POSC3D_YY", "POSC3D_ZZ" ((ni+1) x (nj+1) x (nk+1)): the 2D
//   values at every layer, and the layer number k (from KLB) as ZZ; the ZZ
//   field itself is not read, its presence asks for these data sets
//   "Bathymetry" in "Bathymetry": the field over the bounds, units "meters",
//   fill value -99.0, with the group's range and instant count.
// The position data sets take the record's units and fill value; "Grid"
// carries no group attributes. The bounds are as before after the call; the
// record is left describing the bathymetry.
//
// The first call on an instance also keeps the centre of each row
// (from YY, else from YY2D's first column) and of each column (from XX, else
// from XX2D's first row), and with ZZ the layer numbers 1 .. nk + 1, in the
// instance's work arrays 2, 3 and 4.
//
// Before anything is written: a missing YY and YY2D stops with "Error YY not
// present - subroutine HDFWriteGrid - ModuleHDFOutput", a missing XX and XX2D
// with "Error XX not present - ...", and an array that does not hold the
// indexes it is read at stops, saying so. An idle instance is needed
// (otherwise STAT is its ready code and nothing is written); its write lock
// is held for the whole call; STAT 0.
//
// A write whose file could not close within HDF4's reference numbers is
// refused, before anything is written (HDFReferenceNumbers.h).

#include <cstdint>
#include <optional>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

// The coordinates of HDFWriteGrid, each optional:
//   HDFWriteGrid(obj, bathymetry, {.XX = xx, .YY = yy});
struct GridCoordinates {
    std::optional<BoundedArrayView<const float, 1>> XX = std::nullopt;
    std::optional<BoundedArrayView<const float, 1>> YY = std::nullopt;
    std::optional<BoundedArrayView<const float, 2>> XX2D = std::nullopt;
    std::optional<BoundedArrayView<const float, 2>> YY2D = std::nullopt;
    std::optional<BoundedArrayView<const float, 3>> ZZ = std::nullopt;
};

void HDFWriteGrid(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Bathymetry,
                  const GridCoordinates& Coordinates, std::int32_t* STAT = nullptr);

}  // namespace morvik
