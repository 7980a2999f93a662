#pragma once
// The particle writers: per-origin trajectories, particle clouds and
// particle properties of a Lagrangian tracking, with the group maker they
// share.
//
// Layout (n is the instant written in 4 columns, its leading blanks kept:
// "Instante   1", "Tracador  12"):
//   "Tracador" + origin, or the caller's group name; class
//   "ParticleTrajectory"; one "Instante" + n group per instant,
//   "NumeroInstantes"
//   "Instante" + n, class "Auxilary", inside a trajectory or cloud group: one
//   1D data set per property, named by the property
//   the cloud group (the caller's cloud name), class "ParticleTrajectory":
//   one "Instante" + n group per instant; "NumeroInstantes" grows by the
//   number of properties at every call
//   "Cloud_" + property (a cloud written without its group), of the
//   record's VGClass: data sets named property + "_" + n
//   a property's group inside a caller's group (HDFWriteParticleData): data
//   sets named property + "_" + n
//
// The trajectory and cloud writers keep their groups in the instance's
// particle group list, made by the call for instant 1 and kept until the file
// is closed: the first call on an instance is for instant 1, later calls for
// other instants, with at most as many origins; one instance holds either
// trajectories or a cloud. A call that breaks this stops, saying so, before
// anything is written. They need an idle instance (otherwise STAT is its
// ready code and nothing is written), hold its write lock for the whole call
// and set STAT 0. Data sets take the fill value that the record holds.
// HDFWriteParticleData and HDFCreateVG_old check no state and take no lock:
// their caller holds the write lock.
//
// A write whose file could not close within HDF4's reference numbers is
// refused, before anything is written (HDFReferenceNumbers.h); its caller's
// lock stays as it was. HDFCreateVG_old is covered by its callers' checks;
// its group is counted by the open instance that holds the file, if any.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/BoundedArray.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

// Makes a lone group named Name (cut at 64 characters) of the class that
// Group holds, into Group: its name, identifier (detached) and reference. The
// group is counted by the instance that holds the file (HDFInstanceOfFile).
void HDFCreateVG_old(std::int32_t FileID, T_VGroup& Group, std::string_view Name);

// Data(origin, property, value): for each origin one "Instante" group of this
// instant holding a data set of the first NValues values per property, named
// PropertyNames(p), with units PropertyUnits(p), and the record's ItemCode
// set to ItemCode. At instant 1 the origin groups are made ("Tracador" +
// origin, or GroupName for every origin). The record's ILB and IUB are put
// back; it is left describing the last origin group.
void HDFWriteParticleTraj(T_HDFOutput* Obj, BoundedArrayView<const float, 3> Data,
                          std::span<const std::string> PropertyNames,
                          std::span<const std::string> PropertyUnits, std::int32_t NValues,
                          std::int32_t Instant, std::int32_t ItemCode,
                          std::optional<std::string_view> GroupName = std::nullopt,
                          std::int32_t* STAT = nullptr);

// Data(value, property): in the cloud group CloudName (made at instant 1) when
// InCloudGroup, one "Instante" group of this instant with a data set per
// property; otherwise a data set per property in the group "Cloud_" +
// property. The record is left with ILB 1 and IUB the number of values.
void HDFWriteParticleCloud(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Data,
                           std::span<const std::string> PropertyNames,
                           std::span<const std::string> PropertyUnits, std::int32_t Instant,
                           bool InCloudGroup, std::int32_t ItemCode, std::string_view CloudName,
                           std::int32_t* STAT = nullptr);

// Writes the one array given (1D, else 2D, else 3D; from index 1 in every
// dimension whatever its own bounds) as a data set named PropertyName as
// passed, trailing blanks included, + "_" + the instant in 4 columns, into the
// group named PropertyName (trailing blanks ignored; cut at 64 characters, as
// every group name is) among the member groups of the group ParentRef, made
// there when it has none. The record's bounds, rank and edges are left as the
// array's.
void HDFWriteParticleData(T_HDFOutput& Obj, std::int32_t ParentRef, std::int32_t Instant,
                          std::string_view PropertyName, std::string_view Units,
                          std::optional<BoundedArrayView<const float, 1>> Data1D = std::nullopt,
                          std::optional<BoundedArrayView<const float, 2>> Data2D = std::nullopt,
                          std::optional<BoundedArrayView<const float, 3>> Data3D = std::nullopt);

}  // namespace morvik
