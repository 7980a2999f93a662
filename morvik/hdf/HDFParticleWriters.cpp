/*
 * Writes particle results into HDF4 groups. The trajectory writer keeps one group per origin, made
 * at instant 1 and held in the record's ParticleGroups, and for every instant adds an "Instante"
 * group under each origin, with one data set per property. The cloud writer either puts all
 * properties of an instant into an instant group under one cloud group, or writes each property's
 * data set into a group named after that property. HDFWriteParticleData finds or makes a property
 * group under a given parent and adds one data set of rank 1 to 3. The checks that can stop run
 * before anything is written, and later instants need the groups that instant 1 made.
 */
#include "hdf/HDFParticleWriters.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <vector>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/RunTimeFormat.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFReferenceNumbers.h"

namespace morvik {

namespace {

constexpr const char* TrajectoryClass = "ParticleTrajectory";
constexpr const char* InstantClass = "Auxilary";

using Writer = T_ParticleGroups::Writer;

// The texts of the trajectory or the cloud writer.
struct ParticleTexts {
    const char* Routine;
    const char* What;  // what its group list holds
    // For the trajectory writer, number 1 gives "Subroutine HDFWriteParticleTraj; module
    // ModuleHDFOutput.ERR01." and 30 gives "ERR30".
    std::string Stop(int number) const {
        return "Subroutine " + std::string(Routine) + "; module ModuleHDFOutput.ERR" +
               (number < 10 ? "0" : "") + std::to_string(number) + ".";
    }
};
// Each writer's routine name goes into its stop texts and status sites; What names the owner of a
// group list in the messages about a wrong list.
constexpr ParticleTexts Trajectory{"HDFWriteParticleTraj", "trajectories"};
constexpr ParticleTexts Cloud{"HDFWriteParticleCloud", "a particle cloud"};

// A name as the record's 64-character fields keep it: cut, trailing blanks
// removed, leading blanks kept.
std::string Cut(std::string_view text) { return std::string(TrimRight(text.substr(0, HDFItemNameLength))); }

// The instant in 4 columns, leading blanks kept: "   1", "  12".
std::string Instant4(std::int32_t instant) { return std::string(TrimRight(FormatI(instant, 4))); }

// Returns a zeroed vector of the given size; a failed allocation, or a size beyond the vector's
// limit, stops with ERR30 instead of throwing.
std::vector<float> WorkVector(std::size_t size, const ParticleTexts& texts) {
    try {
        return std::vector<float>(size);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    // Reached only after a catch, since the try returns otherwise.
    StopProgram(texts.Stop(30));
}

[[noreturn]] void StopListFault(const ParticleTexts& texts, const std::string& reason) {
    ConsoleWriteLine(std::string(texts.Routine) + ": " + reason);
    // The reason goes to the console first; every group-list fault stops with ERR01.
    StopProgram(texts.Stop(1));
}

// The group list that a call for this instant needs: none yet at instant 1;
// later, one made by the same writer, with a group for each of `groups`.
void CheckGroupList(const T_HDFOutput& obj, std::int32_t instant, std::size_t groups, Writer writer,
                    const ParticleTexts& texts) {
    const std::optional<T_ParticleGroups>& list = obj.ParticleGroups;
    // At instant 1 a list held already stops the program, whichever writer made it; later instants
    // need a list made by this same writer.
    if (instant == 1) {
        if (list)
            StopListFault(texts,
                          "instant 1 written again: this instance already holds the groups of " +
                              std::string(list->MadeBy == Writer::Trajectory ? Trajectory.What : Cloud.What) +
                              " from an earlier instant 1");
        return;
    }
    if (!list)
        StopListFault(texts, "no groups for instant " + std::to_string(instant) +
                                 ": the first call on an instance must be for instant 1");
    if (list->MadeBy != writer)
        StopListFault(texts, std::string("this instance holds the groups of ") +
                                 (list->MadeBy == Writer::Trajectory ? Trajectory.What : Cloud.What) +
                                 ", not of " + texts.What);
    // Fewer origins than groups are accepted; with 3 groups from instant 1, a call with 4 origins
    // stops.
    if (groups > list->Groups.size())
        StopListFault(texts, std::to_string(groups) + " origins, more than the " +
                                 std::to_string(list->Groups.size()) + " groups made at instant 1");
}

void CheckProperties(std::size_t properties, std::span<const std::string> names,
                     std::span<const std::string> units, const char* routine) {
    // Longer name or unit lists are fine, since only the first properties entries are read; 3
    // properties with 2 names stop.
    if (names.size() >= properties && units.size() >= properties) return;
    ConsoleWriteLine(std::string(routine) + ": " + std::to_string(properties) + " properties in the data, " +
                     std::to_string(names.size()) + " names and " + std::to_string(units.size()) + " units");
    StopProgram(std::string(routine) + " - ModuleHDFOutput - fewer property names or units than properties");
}

void UseGroup(T_HDFOutput& obj, const T_VGroup& group) {
    // Copies identifier, reference, name and class together, so the record's current-group fields
    // all describe the same group.
    obj.VGID = group.ID;
    obj.VGRef = group.Ref;
    obj.VGName = group.Name;
    obj.VGClass = group.Class;
}

// Makes this instant's "Instante" group and puts it into `parent`.
T_VGroup MakeInstantGroup(T_HDFOutput& obj, const T_VGroup& parent, const std::string& name,
                          const ParticleTexts& texts) {
    // HDFCreateVG_old makes and closes the new group, so both groups are attached again by
    // reference to insert one into the other; the status sites 1 to 3 label the three calls.
    const std::int32_t fileId = obj.FileID;
    T_VGroup instant;
    instant.Class = InstantClass;
    HDFCreateVG_old(fileId, instant, name);
    hdf4::Group outer = hdf4::Group::Attach(fileId, parent.Ref, "w", hdf4::Unchecked);
    hdf4::Group inner = hdf4::Group::Attach(fileId, instant.Ref, "w", hdf4::Unchecked);
    hdf4::InsertGroup(outer.ID(), inner.ID(), hdf4::IstatSite(texts.Routine, 1));
    outer.Close(hdf4::IstatSite(texts.Routine, 2));
    inner.Close(hdf4::IstatSite(texts.Routine, 3));
    return instant;
}

// Writes the values as a 1D data set of the record's description and puts it
// into the group.
void WriteIntoGroup(T_HDFOutput& obj, const std::vector<float>& values, const T_VGroup& group,
                    const ParticleTexts& texts) {
    // The data set's bounds are 1..obj.IUB, so callers set IUB to the vector's size first; the
    // group is attached by reference and closed again once the member is added.
    WriteSDS1D(obj, BoundedArrayView<const float, 1>(values.data(), {{1}, {obj.IUB}}));
    hdf4::Group attached = hdf4::Group::Attach(obj.FileID, group.Ref, "w", hdf4::Unchecked);
    hdf4::AddMember(attached.ID(), TagDataSet, obj.SDSRef, hdf4::IstatSite(texts.Routine, 4));
    attached.Close(hdf4::IstatSite(texts.Routine, 5));
}

// The data with bounds 1..extent in every dimension, which become the item's
// bounds, rank and edges.
template <std::size_t Rank>
BoundedArrayView<const float, Rank> FromOne(T_HDFOutput& obj, BoundedArrayView<const float, Rank> data) {
    // Member pointers let one loop set ILB, JLB, KLB and their upper bounds. Data with bounds 0..4
    // by 2..3 gives bounds 1..5 by 1..2, IUB 5, JUB 2 and edges 5 and 2, over the same elements.
    ArrayBounds<Rank> bounds;
    std::array<std::int32_t T_HDFOutput::*, 3> lower{&T_HDFOutput::ILB, &T_HDFOutput::JLB, &T_HDFOutput::KLB};
    std::array<std::int32_t T_HDFOutput::*, 3> upper{&T_HDFOutput::IUB, &T_HDFOutput::JUB, &T_HDFOutput::KUB};
    for (std::size_t d = 0; d < Rank; ++d) {
        bounds.Lower[d] = 1;
        bounds.Upper[d] = static_cast<std::int32_t>(data.Extent(d));
        obj.*lower[d] = 1;
        obj.*upper[d] = bounds.Upper[d];
        obj.Edges[d] = bounds.Upper[d];
    }
    obj.SDSRank = static_cast<std::int32_t>(Rank);
    return {data.data(), bounds};
}

// The first of the member groups of the group parentRef whose name (cut and
// without trailing blanks) is `wanted`; 0 when it has none. The parent is
// only read.
std::int32_t PropertyGroup(std::int32_t fileId, std::int32_t parentRef, const std::string& wanted) {
    // The parent is attached read-only; a member count of 0 or less gives 0 before any member is
    // read.
    const hdf4::Group parent = hdf4::Group::Attach(fileId, parentRef, "r", hdf4::Unchecked);
    const std::int32_t members = hdf4::MemberCount(parent.ID(), hdf4::Unchecked);
    if (members <= 0) return 0;
    std::vector<std::int32_t> tags(static_cast<std::size_t>(members)), refs(tags.size());
    hdf4::GetMembers(parent.ID(), tags, refs, {"HDFWriteParticleData - ModuleHDFOutput - ERR04"});
    for (std::size_t m = 0; m < tags.size(); ++m) {
        // Only member groups are compared; other tags, such as data sets, are skipped, and the
        // first match wins.
        if (tags[m] != TagGroup) continue;
        const hdf4::Group member = hdf4::Group::Attach(fileId, refs[m], "r", hdf4::Unchecked);
        if (Cut(hdf4::GroupName(member.ID(), hdf4::Unchecked)) == wanted) return refs[m];
    }
    return 0;
}

}  // namespace

void HDFCreateVG_old(std::int32_t FileID, T_VGroup& Group, std::string_view Name) {
    // Counted by the instance that holds the file, as every group it makes.
    if (T_HDFOutput* obj = HDFInstanceOfFile(FileID)) CountObjects(*obj, HDFGroupReferences);
    Group.Name = Cut(Name);
    // Reference -1 with "w" makes a new group; its reference is read before the close, and later
    // code reattaches the group by that reference.
    hdf4::Group group = hdf4::Group::Attach(FileID, -1, "w", hdf4::Unchecked);
    Group.ID = group.ID();
    hdf4::SetGroupName(group.ID(), Group.Name, hdf4::IstatSite("HDFCreateVG_old", 1));
    hdf4::SetGroupClass(group.ID(), std::string(TrimRight(Group.Class)),
                        hdf4::IstatSite("HDFCreateVG_old", 2));
    Group.Ref = hdf4::GroupRef(group.ID(), hdf4::Unchecked);
    group.Close(hdf4::IstatSite("HDFCreateVG_old", 3));
}

void HDFWriteParticleTraj(T_HDFOutput* Obj, BoundedArrayView<const float, 3> Data,
                          std::span<const std::string> PropertyNames,
                          std::span<const std::string> PropertyUnits, std::int32_t NValues,
                          std::int32_t Instant, std::int32_t ItemCode,
                          std::optional<std::string_view> GroupName, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    T_HDFOutput& obj = *Obj;
    // Data is origins by properties by values, and each origin's property values are read along
    // the third dimension.
    const std::size_t origins = Data.Extent(0), properties = Data.Extent(1);
    // Everything that could read outside the caller's arrays or the group
    // list is checked before the lock: a stop leaves file and instance alone.
    if (NValues < 0 || static_cast<std::size_t>(NValues) > Data.Extent(2)) {
        // NValues 12 against a Data array of 10 values stops here, before the lock.
        ConsoleWriteLine("HDFWriteParticleTraj: NValues " + std::to_string(NValues) + " outside the " +
                         std::to_string(Data.Extent(2)) + " values of the Data array");
        StopProgram("HDFWriteParticleTraj - ModuleHDFOutput - NValues outside the Data array");
    }
    CheckProperties(properties, PropertyNames, PropertyUnits, Trajectory.Routine);
    CheckGroupList(obj, Instant, origins, Writer::Trajectory, Trajectory);
    // The origin and property counts, and whether this call makes the groups, let the check refuse
    // before the lock.
    CheckReferenceNumbers(obj, HDFGuardedRoutine::WriteParticleTraj,
                          {.Origins = static_cast<std::int64_t>(origins),
                           .Properties = static_cast<std::int64_t>(properties),
                           .FirstInstant = Instant == 1});
    Write_Lock(Obj);

    // Only ILB and IUB are put back at the end; SDSName, Units, ItemCode, the group fields, Edges
    // and SDSRank keep this call's values.
    const std::int32_t callerILB = obj.ILB, callerIUB = obj.IUB;
    obj.ILB = 1;
    obj.IUB = NValues;
    obj.Edges[0] = NValues;
    obj.SDSRank = 1;
    std::vector<float> work = WorkVector(static_cast<std::size_t>(NValues), Trajectory);

    if (Instant == 1) {
        // The list is replaced here, so it is CheckGroupList's stop at a repeated instant 1 that
        // keeps earlier groups from being dropped.
        obj.ParticleGroups = T_ParticleGroups{.MadeBy = Writer::Trajectory, .Groups = {}};
        obj.ParticleGroups->Groups.resize(origins);
        for (std::size_t i = 0; i < origins; ++i) {
            T_VGroup& group = obj.ParticleGroups->Groups[i];
            group.Class = TrajectoryClass;
            // Without GroupName each origin gets "Tracador" and its number in four columns, as in
            // "Tracador   1"; with GroupName all origins share that one name.
            HDFCreateVG_old(obj.FileID, group,
                            GroupName ? *GroupName : "Tracador" + Instant4(static_cast<std::int32_t>(i + 1)));
        }
    }

    const std::string instantName = "Instante" + Instant4(Instant);
    // Stepping this many elements moves one value along the third dimension: with 4 origins and 3
    // properties, value v of a series sits 12 v elements past its first.
    const std::size_t valueStride = Data.Extent(0) * Data.Extent(1);
    for (std::size_t i = 0; i < origins; ++i) {
        // When fewer origins come than groups were made, only the first origins entries of the
        // list are used.
        const T_VGroup origin = obj.ParticleGroups->Groups[i];
        UseGroup(obj, origin);
        const T_VGroup instant = MakeInstantGroup(obj, origin, instantName, Trajectory);
        for (std::size_t p = 0; p < properties; ++p) {
            const float* values =
                &Data(Data.LowerBound(0) + static_cast<std::int32_t>(i),
                      Data.LowerBound(1) + static_cast<std::int32_t>(p), Data.LowerBound(2));
            for (std::size_t v = 0; v < work.size(); ++v) work[v] = values[v * valueStride];
            obj.ItemCode = ItemCode;
            obj.SDSName = Cut(PropertyNames[p]);
            obj.Units = Cut(PropertyUnits[p]);
            WriteIntoGroup(obj, work, instant, Trajectory);
        }
        // The origin group is made current again after its data sets, and then
        // UpdateNumbersOfInstants counts the instant for it.
        UseGroup(obj, origin);
        UpdateNumbersOfInstants(obj);
    }

    obj.ILB = callerILB;
    obj.IUB = callerIUB;
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFWriteParticleCloud(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Data,
                           std::span<const std::string> PropertyNames,
                           std::span<const std::string> PropertyUnits, std::int32_t Instant,
                           bool InCloudGroup, std::int32_t ItemCode, std::string_view CloudName,
                           std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    T_HDFOutput& obj = *Obj;
    // Data is particles by properties, and each property's column is copied whole into the work
    // vector.
    const std::size_t count = Data.Extent(0), properties = Data.Extent(1);
    CheckProperties(properties, PropertyNames, PropertyUnits, Cloud.Routine);
    // With the cloud group the list must hold at least one group made by this writer; without it,
    // the group list is neither checked nor touched.
    if (InCloudGroup) CheckGroupList(obj, Instant, 1, Writer::Cloud, Cloud);
    // Without the cloud group, each property's data sets go to a group of its
    // own, found by name.
    std::vector<std::string> propertyGroups;
    // Property "Salinity" gives the group "Cloud_Salinity", cut to 64 characters; the same names
    // also go to the reference check.
    if (!InCloudGroup)
        for (std::size_t p = 0; p < properties; ++p)
            propertyGroups.push_back(Cut("Cloud_" + std::string(TrimRight(PropertyNames[p]))));
    CheckReferenceNumbers(obj, HDFGuardedRoutine::WriteParticleCloud,
                          {.Properties = static_cast<std::int64_t>(properties),
                           .FirstInstant = Instant == 1,
                           .InCloudGroup = InCloudGroup,
                           .Groups = propertyGroups});
    Write_Lock(Obj);

    std::vector<float> work = WorkVector(count, Cloud);
    const std::string instantText = Instant4(Instant);
    // No caller range is saved here, so ILB and IUB are left at 1..count after the call.
    obj.Edges[0] = static_cast<std::int32_t>(count);
    obj.SDSRank = 1;

    T_VGroup instant;
    if (InCloudGroup) {
        if (Instant == 1) {
            // The single cloud group is named CloudName and gets the trajectory class.
            obj.ParticleGroups =
                T_ParticleGroups{.MadeBy = Writer::Cloud, .Groups = std::vector<T_VGroup>(1)};
            obj.ParticleGroups->Groups[0].Class = TrajectoryClass;
            HDFCreateVG_old(obj.FileID, obj.ParticleGroups->Groups[0], CloudName);
        }
        // One instant group is made per call, and only when writing into the cloud group.
        instant = MakeInstantGroup(obj, obj.ParticleGroups->Groups[0], "Instante" + instantText, Cloud);
    }

    for (std::size_t p = 0; p < properties; ++p) {
        const float* values = &Data(Data.LowerBound(0), Data.LowerBound(1) + static_cast<std::int32_t>(p));
        std::copy_n(values, count, work.begin());
        obj.ItemCode = ItemCode;
        obj.Units = Cut(PropertyUnits[p]);
        obj.ILB = 1;
        obj.IUB = static_cast<std::int32_t>(count);
        // In the cloud group each data set takes the property's name, and the instant is counted
        // on the cloud group after each property.
        if (InCloudGroup) {
            obj.SDSName = Cut(PropertyNames[p]);
            WriteIntoGroup(obj, work, instant, Cloud);
            UseGroup(obj, obj.ParticleGroups->Groups[0]);
            UpdateNumbersOfInstants(obj);
        } else {
            // Outside the cloud group the instant goes into the name, so "Salinity" at instant 3
            // gives "Salinity_   3"; VGName then selects its property's group.
            obj.SDSName = Cut(std::string(TrimRight(PropertyNames[p])) + "_" + instantText);
            WriteSDS1D(obj, BoundedArrayView<const float, 1>(work.data(), {{1}, {obj.IUB}}));
            obj.VGName = propertyGroups[p];
            InsertObj2VG(obj, TagDataSet);
        }
    }

    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFWriteParticleData(T_HDFOutput& Obj, std::int32_t ParentRef, std::int32_t Instant,
                          std::string_view PropertyName, std::string_view Units,
                          std::optional<BoundedArrayView<const float, 1>> Data1D,
                          std::optional<BoundedArrayView<const float, 2>> Data2D,
                          std::optional<BoundedArrayView<const float, 3>> Data3D) {
    // When more than one array is given, the first of 1D, 2D and 3D is used and the others are
    // ignored.
    if (!Data1D && !Data2D && !Data3D)
        StopProgram("HDFWriteParticleData - ModuleHDFOutput - no data array given");
    // The property's group among the parent's member groups, by its name as
    // the group keeps it (cut at 64 characters like every name here), so that
    // a long name finds the group that an earlier call made.
    const std::string wanted = Cut(PropertyName);
    // 0 means there is no member group of that name, so the call makes one below.
    const std::int32_t propertyRef = PropertyGroup(Obj.FileID, ParentRef, wanted);
    const std::int32_t rank = Data1D ? 1 : (Data2D ? 2 : 3);
    // The check runs before any write and knows whether a group will be made; this routine takes
    // no lock and sets no status.
    CheckReferenceNumbers(Obj, HDFGuardedRoutine::WriteParticleData,
                          {.Rank = rank, .PropertyGroupFound = propertyRef != 0});

    // "Temp" at instant 5 gives "Temp_   5", cut at 64 characters.
    Obj.SDSName = Cut(std::string(PropertyName) + "_" + Instant4(Instant));
    Obj.Units = Cut(Units);

    // The array from index 1 in every dimension: the same elements with
    // bounds 1..extent, which become the item's bounds.
    std::optional<BoundedArrayView<const float, 1>> work1D;
    std::optional<BoundedArrayView<const float, 2>> work2D;
    std::optional<BoundedArrayView<const float, 3>> work3D;
    // FromOne also sets the record's bounds, edges and rank, which the data-set writers use.
    if (Data1D) work1D = FromOne<1>(Obj, *Data1D);
    else if (Data2D) work2D = FromOne<2>(Obj, *Data2D);
    else work3D = FromOne<3>(Obj, *Data3D);

    hdf4::Group parent = hdf4::Group::Attach(Obj.FileID, ParentRef, "w", hdf4::Unchecked);
    hdf4::Group property;
    // A new property group is named and inserted into the parent; an existing one is reattached
    // for writing by its reference.
    if (propertyRef == 0) {
        property = AttachNewGroup(Obj);
        hdf4::SetGroupName(property.ID(), wanted, hdf4::Unchecked);
        hdf4::InsertGroup(parent.ID(), property.ID(), hdf4::Unchecked);
    } else {
        property = hdf4::Group::Attach(Obj.FileID, propertyRef, "w", hdf4::Unchecked);
    }

    if (work1D) WriteSDS1D(Obj, *work1D);
    else if (work2D) WriteSDS2D(Obj, *work2D);
    else WriteSDS3D(Obj, *work3D);
    // The data set just written, known by SDSRef, joins the property group; both groups are then
    // closed without status checks.
    hdf4::AddMember(property.ID(), TagDataSet, Obj.SDSRef, hdf4::Unchecked);
    property.CloseQuietly();
    parent.CloseQuietly();
}

}  // namespace morvik
