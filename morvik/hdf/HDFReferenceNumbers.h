#pragma once
// The reference-number count of an open results file (HDFReferenceCount.h)
// as the writers keep it on their instance, what each guarded routine's call
// costs, and the check that each makes before it writes, that the file's
// close will still fit in HDF4's reference numbers.
//
// The costs of the guarded routines are stated in one table, beside the
// check (HDFReferenceNumbers.cpp). A call that would take the close past
// HDFReferenceLimit is refused before anything is written: a console line
// says what the file holds, then the stop of the routine's first failure
// (the data-set writer's "istat error - WriteSDS1D - ModuleHDFOutPut - Error
// 1" for the rank of its data sets, or the group routine's own). The instance
// is left as it was, locks included, so that inside a FatalStopScope the
// caller's HDFCloseFile closes the file whole. Outside one the stop ends the
// process, and a file never closed is lost: the refused file is then closed
// first (HDFCloseFileBeforeStop).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hdf/HDF4Handles.h"
#include "hdf/HDFReferenceCount.h"

namespace morvik {

struct T_HDFOutput;

// The highest reference number that the file will hold after its close, as
// the instance counts it: the one way to read an open file's count.
std::int64_t HDFReferencesAtClose(const T_HDFOutput& Obj);

// What the writers count as they make each object: a data set (it also
// makes the close describe the data sets again), a group or attribute.
void CountDataSet(T_HDFOutput& Obj, std::int32_t Rank, std::int32_t Attributes = HDFDataSetAttributes);
void CountObjects(T_HDFOutput& Obj, std::int64_t Numbers);

// A new group of the instance's file attached for writing, untested (not
// open when HDF4 refuses it), and counted as made.
hdf4::Group AttachNewGroup(T_HDFOutput& Obj);

// The routines that check their cost before they write. HDFWriteParticleData
// checks under its caller's write lock, the others before they take it.
enum class HDFGuardedRoutine {
    CreateVG,
    InsertVGtoVG,
    WriteScalar1D,
    WriteScalar2D,
    WriteScalar3D,
    WriteHorizontalVelocity2D,
    WriteHorizontalVelocity,
    WriteInstant,
    WriteGrid,
    WriteParticleTraj,
    WriteParticleCloud,
    WriteParticleData,
};

// What a guarded call is given, as far as its cost depends on it; each
// routine reads its own fields, and the current item's description from the
// instance.
struct HDFGuardedCall {
    // HDFWriteParticleData: the rank of its array.
    std::int32_t Rank = 0;
    // HDFWriteParticleTraj: the origins; the particle writers: the properties.
    std::int64_t Origins = 0;
    std::int64_t Properties = 0;
    // HDFWriteParticleTraj, HDFWriteParticleCloud: instant 1, which makes
    // their groups; the cloud written into its cloud group.
    bool FirstInstant = false;
    bool InCloudGroup = false;
    // HDFWriteInstant: the attributes it gives its data set.
    std::int32_t InstantAttributes = 0;
    // HDFWriteGrid: the three-dimensional positions asked for.
    bool Layers = false;
    // The groups the call finds by name or makes: the velocity writers' two
    // component groups, the cloud writer's groups of its properties.
    std::span<const std::string> Groups = {};
    // HDFWriteParticleData: the property's group is there already.
    bool PropertyGroupFound = false;
};

// The guarded routines' names, in the order of the cost table.
std::vector<std::string_view> HDFGuardedRoutineNames();

// The check that a guarded routine makes before it writes: when the call
// would take the file's close past HDFReferenceLimit, the refusal above.
void CheckReferenceNumbers(T_HDFOutput& Obj, HDFGuardedRoutine Routine, const HDFGuardedCall& Call = {});

}  // namespace morvik
