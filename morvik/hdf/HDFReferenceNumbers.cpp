#include "hdf/HDFReferenceNumbers.h"

#include <array>
#include <set>
#include <string>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4GroupSearch.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

namespace {

// What one call takes by the close, and whether it writes a data set (the
// first one of an opening makes the close describe the data sets again).
struct Cost {
    std::int64_t Numbers = 0;
    bool WritesDataSets = false;
};

// What a call finds in its file. A call is first reckoned with nothing
// found: every group and group attribute that it may find is counted as
// made, the most it can take. Only a call that would not fit so is reckoned
// again with what the file holds, as the writers will find it.
class Found {
public:
    // Nothing found, or what the file of the instance holds.
    explicit Found(const T_HDFOutput* inFile) : file_(inFile) {}

    // The group that the writers find by that name (trailing blanks
    // removed), 0 when there is none.
    std::int32_t Group(std::string_view name) const {
        return file_ ? hdf4::FindGroup(file_->FileID, std::string(TrimRight(name)), hdf4::Unchecked) : 0;
    }

    // How many of the attributes the group `ref` lacks; all of them when
    // nothing is found.
    std::int64_t Lacking(std::int32_t ref, std::span<const char* const> attributes) const {
        if (!file_) return static_cast<std::int64_t>(attributes.size()) * HDFAttributeReferences;
        const hdf4::Group group = hdf4::Group::Attach(file_->FileID, ref, "r", hdf4::Unchecked);
        std::int64_t lacking = 0;
        for (const char* name : attributes)
            if (hdf4::FindGroupAttribute(group.ID(), name, hdf4::Unchecked) == hdf4::Fail) ++lacking;
        return lacking;
    }

private:
    const T_HDFOutput* file_;
};

// A group's range and instant count (UpdateMinMax, UpdateNumbersOfInstants),
// and its instant count alone.
constexpr std::array<const char*, 3> RangeAttributes{"Minimum", "Maximum", "NumeroInstantes"};
constexpr std::array<const char*, 1> CountAttribute{"NumeroInstantes"};
constexpr std::int64_t RangeNumbers = RangeAttributes.size() * HDFAttributeReferences;

// The group found by that name, or made, and the attributes the write gives it.
std::int64_t GroupWith(const Found& found, std::string_view name, std::span<const char* const> attributes) {
    const std::int32_t ref = found.Group(name);
    return ref != 0
               ? found.Lacking(ref, attributes)
               : HDFGroupReferences + static_cast<std::int64_t>(attributes.size()) * HDFAttributeReferences;
}

// A scalar field of the rank into the group of the current item.
Cost Scalar(const T_HDFOutput& obj, std::int32_t rank, const Found& found) {
    return {HDFDataSetReferences(rank) + GroupWith(found, obj.VGName, RangeAttributes), true};
}

// The two components, each into its group, and the parent group's range and
// count. A parent that the file lacks is made with both component groups; a
// component group that the file lacks beside its parent is made by the write.
Cost Velocity(const T_HDFOutput& obj, const HDFGuardedCall& call, std::int32_t rank, const Found& found) {
    const std::int32_t parent = found.Group(obj.VGName);
    std::int64_t numbers = 2 * HDFDataSetReferences(rank);
    numbers += parent != 0 ? found.Lacking(parent, RangeAttributes) : 3 * HDFGroupReferences + RangeNumbers;
    for (const std::string& component : call.Groups) {
        const std::int32_t ref = found.Group(component);
        numbers += ref != 0 ? found.Lacking(ref, RangeAttributes)
                            : (parent != 0 ? HDFGroupReferences : 0) + RangeNumbers;
    }
    return {numbers, true};
}

// The particle writers' groups of this instant: per origin (one for the
// cloud) an "Instante" group, at instant 1 also the origin's group.
std::int64_t InstantGroups(std::int64_t origins, const HDFGuardedCall& call) {
    return origins * ((call.FirstInstant ? HDFGroupReferences : 0) + HDFGroupReferences);
}

std::string DataSetStop(std::int32_t rank) {
    return hdf4::IstatSite("WriteSDS" + std::to_string(rank) + "D", 1).Text;
}

// One row of the cost table: the routine, the stop of its refusal and what
// one call takes.
struct GuardedRoutine {
    HDFGuardedRoutine Routine;
    std::string_view Name;
    std::string (*Stop)(const HDFGuardedCall& call);
    Cost (*Takes)(const T_HDFOutput& obj, const HDFGuardedCall& call, const Found& found);
};

// The cost of each guarded routine's call.
constexpr std::array<GuardedRoutine, 12> CostTable{{
    {HDFGuardedRoutine::CreateVG, "HDFCreateVG",
     [](const HDFGuardedCall&) { return std::string("HDFCreateVG - ModuleHDFOutPut - Error 1"); },
     [](const T_HDFOutput&, const HDFGuardedCall&, const Found&) {
         return Cost{HDFGroupReferences, false};
     }},
    // A new member takes no number.
    {HDFGuardedRoutine::InsertVGtoVG, "HDFInsertVGtoVG",
     [](const HDFGuardedCall&) { return std::string("HDFInsertVGtoVG - ModuleHDFOutput - ERR01"); },
     [](const T_HDFOutput&, const HDFGuardedCall&, const Found&) {
         return Cost{0, false};
     }},
    {HDFGuardedRoutine::WriteScalar1D, "HDFWriteScalar1D",
     [](const HDFGuardedCall&) { return DataSetStop(1); },
     [](const T_HDFOutput& obj, const HDFGuardedCall&, const Found& found) { return Scalar(obj, 1, found); }},
    {HDFGuardedRoutine::WriteScalar2D, "HDFWriteScalar2D",
     [](const HDFGuardedCall&) { return DataSetStop(2); },
     [](const T_HDFOutput& obj, const HDFGuardedCall&, const Found& found) { return Scalar(obj, 2, found); }},
    {HDFGuardedRoutine::WriteScalar3D, "HDFWriteScalar3D",
     [](const HDFGuardedCall&) { return DataSetStop(3); },
     [](const T_HDFOutput& obj, const HDFGuardedCall&, const Found& found) { return Scalar(obj, 3, found); }},
    {HDFGuardedRoutine::WriteHorizontalVelocity2D, "HDFWriteHorizontalVelocity2D",
     [](const HDFGuardedCall&) { return DataSetStop(2); },
     [](const T_HDFOutput& obj, const HDFGuardedCall& call, const Found& found) {
         return Velocity(obj, call, 2, found);
     }},
    {HDFGuardedRoutine::WriteHorizontalVelocity, "HDFWriteHorizontalVelocity",
     [](const HDFGuardedCall&) { return DataSetStop(3); },
     [](const T_HDFOutput& obj, const HDFGuardedCall& call, const Found& found) {
         return Velocity(obj, call, 3, found);
     }},
    // The instant's data set with its own attributes, into the group of the
    // current item with its instant count.
    {HDFGuardedRoutine::WriteInstant, "HDFWriteInstant", [](const HDFGuardedCall&) { return DataSetStop(1); },
     [](const T_HDFOutput& obj, const HDFGuardedCall& call, const Found& found) {
         return Cost{HDFDataSetReferences(1, HDFDataSetAttributes + call.InstantAttributes) +
                         GroupWith(found, obj.VGName, CountAttribute),
                     true};
     }},
    // "Grid" with its four (or ten) position data sets, "Bathymetry" with its
    // data set, range and instant count.
    {HDFGuardedRoutine::WriteGrid, "HDFWriteGrid", [](const HDFGuardedCall&) { return DataSetStop(2); },
     [](const T_HDFOutput&, const HDFGuardedCall& call, const Found& found) {
         const std::int64_t positions =
             4 * HDFDataSetReferences(2) + (call.Layers ? 6 * HDFDataSetReferences(3) : 0);
         return Cost{positions + (found.Group("Grid") != 0 ? 0 : HDFGroupReferences) +
                         HDFDataSetReferences(2) + GroupWith(found, "Bathymetry", RangeAttributes),
                     true};
     }},
    // Per origin: its groups of this instant and a data set per property; at
    // instant 1 the origin's group gets its instant count.
    {HDFGuardedRoutine::WriteParticleTraj, "HDFWriteParticleTraj",
     [](const HDFGuardedCall&) { return DataSetStop(1); },
     [](const T_HDFOutput&, const HDFGuardedCall& call, const Found&) {
         return Cost{InstantGroups(call.Origins, call) +
                         (call.FirstInstant ? call.Origins * HDFAttributeReferences : 0) +
                         call.Origins * call.Properties * HDFDataSetReferences(1),
                     call.Origins > 0 && call.Properties > 0};
     }},
    // A data set per property: in the cloud group's "Instante" group, the
    // cloud group counting an instant per property (its count is made by the
    // first call with a property, which need not be that of instant 1), or
    // each in the group of its property, found by name or made.
    {HDFGuardedRoutine::WriteParticleCloud, "HDFWriteParticleCloud",
     [](const HDFGuardedCall&) { return DataSetStop(1); },
     [](const T_HDFOutput& obj, const HDFGuardedCall& call, const Found& found) {
         std::int64_t numbers = call.Properties * HDFDataSetReferences(1);
         if (call.InCloudGroup) {
             numbers += InstantGroups(1, call);
             if (call.Properties > 0)
                 numbers += call.FirstInstant
                                ? HDFAttributeReferences
                                : found.Lacking(obj.ParticleGroups->Groups[0].Ref, CountAttribute);
         } else {
             std::set<std::string_view> seen;
             for (const std::string& group : call.Groups)
                 if (seen.insert(group).second && found.Group(group) == 0) numbers += HDFGroupReferences;
         }
         return Cost{numbers, call.Properties > 0};
     }},
    {HDFGuardedRoutine::WriteParticleData, "HDFWriteParticleData",
     [](const HDFGuardedCall& call) { return DataSetStop(call.Rank); },
     [](const T_HDFOutput&, const HDFGuardedCall& call, const Found&) {
         return Cost{HDFDataSetReferences(call.Rank) + (call.PropertyGroupFound ? 0 : HDFGroupReferences),
                     true};
     }},
}};

// The table holds each routine once, in the order of the enumeration.
constexpr bool InOrder() {
    for (std::size_t n = 0; n < CostTable.size(); ++n)
        if (static_cast<std::size_t>(CostTable[n].Routine) != n) return false;
    return CostTable.size() == static_cast<std::size_t>(HDFGuardedRoutine::WriteParticleData) + 1;
}
static_assert(InOrder());

// Whether the file's close still fits in the limit after the call.
bool Fits(const T_HDFOutput& obj, const Cost& cost) {
    const T_ReferenceCount& count = obj.References;
    std::int64_t atClose = HDFReferencesAtClose(obj) + cost.Numbers;
    if (cost.WritesDataSets && !count.DataSetWritten) atClose += count.Description;
    return atClose <= HDFReferenceLimit;
}

// The refusal: the file's data sets and groups (HDF4's own left out), then
// the stop. Outside a FatalStopScope the refused file is closed before the
// stop text, whoever holds its write lock; the stop, which ends the process,
// then closes the module's other files open for writing and leaves this one.
[[noreturn]] void Refuse(T_HDFOutput& obj, std::string_view routine, const std::string& stopText) {
    const std::int32_t dataSets = hdf4::DataSetCount(obj.SDID, hdf4::Unchecked);
    const std::int32_t groups = hdf4::GroupCount(obj.FileID, hdf4::Unchecked);
    ConsoleWriteLine(std::string(routine) + " writes nothing: " + obj.FileName + " holds " +
                     std::to_string(dataSets) + " data sets and " + std::to_string(groups) +
                     " groups, as many as HDF4's reference numbers allow");
    if (!FatalStopThrows()) HDFCloseFileBeforeStop(obj);
    StopProgram(stopText);
}

}  // namespace

std::int64_t HDFReferencesAtClose(const T_HDFOutput& Obj) {
    const T_ReferenceCount& count = Obj.References;
    return count.Held + count.Made + (count.DataSetWritten ? count.Description : 0);
}

void CountDataSet(T_HDFOutput& Obj, std::int32_t Rank, std::int32_t Attributes) {
    Obj.References.Made += HDFDataSetReferences(Rank, Attributes);
    Obj.References.DataSetWritten = true;
}

void CountObjects(T_HDFOutput& Obj, std::int64_t Numbers) { Obj.References.Made += Numbers; }

hdf4::Group AttachNewGroup(T_HDFOutput& Obj) {
    CountObjects(Obj, HDFGroupReferences);
    return hdf4::Group::Attach(Obj.FileID, -1, "w", hdf4::Unchecked);
}

std::vector<std::string_view> HDFGuardedRoutineNames() {
    std::vector<std::string_view> names;
    for (const GuardedRoutine& row : CostTable) names.push_back(row.Name);
    return names;
}

void CheckReferenceNumbers(T_HDFOutput& Obj, HDFGuardedRoutine Routine, const HDFGuardedCall& Call) {
    if (!Obj.References.Kept) return;
    const GuardedRoutine& row = CostTable[static_cast<std::size_t>(Routine)];
    if (Fits(Obj, row.Takes(Obj, Call, Found(nullptr)))) return;
    if (Fits(Obj, row.Takes(Obj, Call, Found(&Obj)))) return;
    Refuse(Obj, row.Name, row.Stop(Call));
}

}  // namespace morvik
