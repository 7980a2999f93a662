#pragma once
// The checked HDF4 layer: the calls of the results-file module (files and
// their interfaces, data sets, groups and their attributes), one wrapper per
// call family. The handles (HDF4Handles.h) are built on these calls; the
// layer's calls that attach objects of their own through the handles are in
// files above both: the search of a group by name (HDF4GroupSearch.h) and the
// reads of an attribute's first value (HDF4Attributes.h).
//
// A checked call makes the HDF4 call, tests HDF4's failure value (FAIL) once
// and on failure ends in the run-time stop (StopProgram) with the calling
// site's texts: its console lines, then its stop text. Inside a
// FatalStopScope the FatalStop also carries HDF4's own text for the failure
// (FatalStop::LibraryReason); the console lines are the site's alone.
//
// A call that the module leaves untested on purpose takes `Unchecked` in place
// of a site, so that the choice shows where the call is made; its result is
// handed back as HDF4 gave it (Fail on failure).
//
// The calls that end, close or detach return SUCCEED or FAIL only, so their
// "nonzero result is fatal" and "a result of -1 is fatal" are the same test.
//
// No HDF4 header here (it defines FAIL, MIN, MAX...): identifiers are plain
// int32 values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvik::hdf4 {

// HDF4's FAIL: the result of a failed call, never an identifier.
inline constexpr std::int32_t Fail = -1;

// HDF4's access modes (DFACC_READ, DFACC_WRITE, DFACC_CREATE).
inline constexpr std::int32_t AccessRead = 1;
inline constexpr std::int32_t AccessWrite = 2;
inline constexpr std::int32_t AccessCreate = 4;

// Number types (DFNT_CHAR8, DFNT_FLOAT32, DFNT_INT32).
inline constexpr std::int32_t NumberTypeChar8 = 4;
inline constexpr std::int32_t NumberTypeFloat32 = 5;
inline constexpr std::int32_t NumberTypeInt32 = 24;

// The most data sets that the SD interface holds in one file.
inline constexpr std::int32_t MaxDataSetsPerFile = 5000;

// The highest reference number of a file (MAX_REF): HDF4 numbers a file's
// objects with 16 bits.
inline constexpr std::int32_t MaxReferenceNumber = 65535;

// The tags of a group and of a data set among a group's members (DFTAG_VG,
// DFTAG_NDG).
inline constexpr std::int32_t GroupTag = 1965;
inline constexpr std::int32_t DataSetTag = 720;

// The most dimensions HDF4 gives a data set (H4_MAX_VAR_DIMS).
inline constexpr std::int32_t MaxRank = 32;

// The class of the group that the SD interface writes for itself (_HDF_CDF).
inline constexpr std::string_view SDInterfaceClass = "CDF0.0";

// What a failed checked call writes before the process stops: free-format
// console lines (each with its leading blank), then the stop text (nothing
// when empty).
struct StopSite {
    std::string_view StopText;
    std::span<const std::string> ConsoleLines = {};
};

// A stop site whose text is made where the call is made, and lives with it.
struct SiteText {
    std::string Text;
    operator StopSite() const { return {Text}; }
};

// The site "istat error - <routine> - ModuleHDFOutPut - Error <number>", the
// form of most of the module's failed calls.
inline SiteText IstatSite(std::string_view routine, std::string_view number) {
    return {"istat error - " + std::string(routine) + " - ModuleHDFOutPut - Error " + std::string(number)};
}
inline SiteText IstatSite(std::string_view routine, int number) {
    return IstatSite(routine, std::to_string(number));
}

// The stop after a failed HDF4 call that another file of the layer makes
// itself: the site's console lines and stop text, with HDF4's reason for the
// failure inside a FatalStopScope.
[[noreturn]] void StopAfterFailure(const StopSite& site);

// Marks a call whose result is not tested.
struct UncheckedCall {
    explicit constexpr UncheckedCall() = default;
};
inline constexpr UncheckedCall Unchecked{};

// How many calls of this layer so far, in the whole process and for any
// file, have made a data set, attached a group for writing, named a group or
// added a member to one. While the count stays the same, a group found by
// name holds the same data sets under the same names, so what was learnt of
// it may be kept.
std::uint64_t LayoutChanges();

// Files (H level): Hopen, Hclose. The unchecked ends and closes tell whether
// they succeeded.
std::int32_t OpenFile(const std::string& path, std::int32_t access, const StopSite& onFailure);
// The highest reference number of the open file, 0 when it has none: that of
// an object (Hfind over every tag and reference), or of an entry deleted
// since, which keeps its number and which HDF4 also gives new numbers above
// (read from the file's list of entries on disk).
std::int32_t HighestReference(std::int32_t fileId, UncheckedCall);
void CloseFile(std::int32_t fileId, const StopSite& onFailure);
bool CloseFile(std::int32_t fileId, UncheckedCall);

// The V interface of a file: Vstart, Vend.
void StartVInterface(std::int32_t fileId, const StopSite& onFailure);
void EndVInterface(std::int32_t fileId, const StopSite& onFailure);
bool EndVInterface(std::int32_t fileId, UncheckedCall);

// The SD interface of a file: SDstart, SDsetfillmode(SD_NOFILL), SDend.
std::int32_t StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall);
void SetNoFillMode(std::int32_t sdId, const StopSite& onFailure);
void EndSDInterface(std::int32_t sdId, const StopSite& onFailure);
bool EndSDInterface(std::int32_t sdId, UncheckedCall);

// Data sets: SDselect, SDendaccess.
std::int32_t SelectDataSet(std::int32_t sdId, std::int32_t index, UncheckedCall);
void EndDataSetAccess(std::int32_t dataSetId, const StopSite& onFailure);
void EndDataSetAccess(std::int32_t dataSetId, UncheckedCall);

// Finding data sets: SDnametoindex (the first data set of that name),
// SDreftoindex, SDidtoref, SDfileinfo (the number of data sets). Fail when
// there is none or the call fails.
std::int32_t DataSetIndexOfName(std::int32_t sdId, const std::string& name, UncheckedCall);
std::int32_t DataSetIndexOfRef(std::int32_t sdId, std::int32_t ref, UncheckedCall);
std::int32_t DataSetRef(std::int32_t dataSetId, UncheckedCall);
std::int32_t DataSetCount(std::int32_t sdId, UncheckedCall);
// SDfileinfo's other count: the attributes of the file itself.
std::int32_t FileAttributeCount(std::int32_t sdId, UncheckedCall);

// SDcreate of a data set of the number type with the extents listed slowest
// first; its identifier, Fail when HDF4 refuses it.
std::int32_t CreateDataSet(std::int32_t sdId, const std::string& name, std::int32_t numberType,
                           std::span<const std::int32_t> extents, UncheckedCall);

// What SDgetinfo tells of a data set. The name is as HDF4 gives it, whole;
// Extents are listed slowest first, one per dimension the file states (a
// damaged file can state more than HDF4 makes).
struct DataSetInfo {
    std::string Name;
    std::vector<std::int32_t> Extents;
    std::int32_t NumberType = 0;
    std::int32_t Attributes = 0;

    std::int32_t Rank() const { return static_cast<std::int32_t>(Extents.size()); }
};
DataSetInfo GetDataSetInfo(std::int32_t dataSetId, const StopSite& onFailure);
std::optional<DataSetInfo> GetDataSetInfo(std::int32_t dataSetId, UncheckedCall);

// Describing a data set: SDsetcompress (deflate at the level), SDsetfillvalue
// (float32), SDsetrange (float32, maximum first).
void SetDeflate(std::int32_t dataSetId, std::int32_t level, const StopSite& onFailure);
void SetFillValue(std::int32_t dataSetId, float value, const StopSite& onFailure);
void SetRange(std::int32_t dataSetId, float maximum, float minimum, const StopSite& onFailure);

// SDwritedata of float32 values: start, stride and edges have one entry per
// dimension, slowest first; values holds the product of the edges.
void WriteData(std::int32_t dataSetId, std::span<const std::int32_t> start,
               std::span<const std::int32_t> stride, std::span<const std::int32_t> edges, const float* values,
               const StopSite& onFailure);

// SDreaddata of the hyperslab into single-precision values, whatever the data
// set's number type (info's NumberType): float32 is read as it is; another
// number type is read in its own size into a buffer of its own, then
// converted. values holds the product of the edges. A number type that is
// not a number stops with a console line saying so, then the failure site's
// texts; a buffer that cannot be had stops with a console line saying so,
// then the texts of onNoMemory.
void ReadData(std::int32_t dataSetId, const DataSetInfo& info, std::span<const std::int32_t> start,
              std::span<const std::int32_t> stride, std::span<const std::int32_t> edges,
              std::span<float> values, const StopSite& onFailure, const StopSite& onNoMemory);

// Values of a number type (DFNT_FLOAT32, DFNT_INT16...) as HDF4 hands them
// out: NumberSize is the size of one, 0 for a type that is not a number (text
// included); FirstNumber is the first of `count` such values held in `values`
// as a real, nothing for a type that is not a number or a count below 1.
std::size_t NumberSize(std::int32_t numberType);
std::optional<double> FirstNumber(std::int32_t numberType, std::int32_t count, const std::byte* values);

// The bytes that ReadData takes for each value beside the caller's values:
// the stored size of a value that is converted, 0 for float32 (read in place)
// and for a type that is not a number (not read at all).
std::size_t ConversionBytesPerValue(const DataSetInfo& info);

// Data-set attributes: SDsetattr as char8 text (count = its length; HDF4
// refuses a count of 0, so an empty text is written as one blank) or as one
// float32; SDfindattr (Fail when absent). Their first value is read in
// HDF4Attributes.h.
void SetAttribute(std::int32_t id, const char* name, std::string_view text, const StopSite& onFailure);
void SetAttribute(std::int32_t id, const char* name, float value, const StopSite& onFailure);
std::int32_t FindAttribute(std::int32_t id, const char* name, UncheckedCall);

// SDsetdatastrs: label, unit, format and coordinate system; false when it
// failed.
bool SetDataStrings(std::int32_t dataSetId, const std::string& label, const std::string& unit,
                    const std::string& format, const std::string& coordinates, UncheckedCall);

// Groups (Vgroups): Vattach, Vdetach. Access "r" or "w"; reference -1 with
// "w" makes a new group.
std::int32_t AttachGroup(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);
void DetachGroup(std::int32_t groupId, const StopSite& onFailure);
void DetachGroup(std::int32_t groupId, UncheckedCall);

// Naming groups: VQueryref, Vsetname, Vsetclass (a group is found by name
// with FindGroup, HDF4GroupSearch.h).
std::int32_t GroupRef(std::int32_t groupId, UncheckedCall);
void SetGroupName(std::int32_t groupId, const std::string& name, const StopSite& onFailure);
void SetGroupName(std::int32_t groupId, const std::string& name, UncheckedCall);
void SetGroupClass(std::int32_t groupId, const std::string& groupClass, const StopSite& onFailure);
// Vgetnamelen and Vgetname: the group's whole name, empty when it cannot be
// read.
std::string GroupName(std::int32_t groupId, UncheckedCall);

// Vgetclassnamelen and Vgetclass: the group's whole class, empty when it
// cannot be read.
std::string GroupClass(std::int32_t groupId, UncheckedCall);

// Vlone: the references of the file's lone groups (groups that belong to no
// other group), in the order HDF4 lists them; empty when there is none or the
// call fails.
std::vector<std::int32_t> LoneGroups(std::int32_t fileId, UncheckedCall);

// Group members: Vinsert of an attached group into another (the index it
// returns is no failure), Vaddtagref, Vntagrefs (Fail when the group is not
// attached), Vgettagrefs into lists of tags.size() == refs.size() entries
// (unchecked: the number of entries it filled, Fail when it failed).
void InsertGroup(std::int32_t parentId, std::int32_t childId, const StopSite& onFailure);
void InsertGroup(std::int32_t parentId, std::int32_t childId, UncheckedCall);
void AddMember(std::int32_t groupId, std::int32_t tag, std::int32_t ref, const StopSite& onFailure);
void AddMember(std::int32_t groupId, std::int32_t tag, std::int32_t ref, UncheckedCall);
std::int32_t MemberCount(std::int32_t groupId, UncheckedCall);
void GetMembers(std::int32_t groupId, std::span<std::int32_t> tags, std::span<std::int32_t> refs,
                const StopSite& onFailure);
std::int32_t GetMembers(std::int32_t groupId, std::span<std::int32_t> tags, std::span<std::int32_t> refs,
                        UncheckedCall);

// Group attributes: Vnattrs (Fail when the call fails), Vfindattr (Fail when
// absent), Vsetattr of one float32 or one int32.
std::int32_t GroupAttributeCount(std::int32_t groupId, UncheckedCall);
std::int32_t FindGroupAttribute(std::int32_t groupId, const char* name, UncheckedCall);
void SetGroupAttribute(std::int32_t groupId, const char* name, float value, const StopSite& onFailure);
void SetGroupAttribute(std::int32_t groupId, const char* name, std::int32_t value, const StopSite& onFailure);

// Vdatas: VSattach, VSdetach.
std::int32_t AttachVdata(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall);
void DetachVdata(std::int32_t vdataId, const StopSite& onFailure);
void DetachVdata(std::int32_t vdataId, UncheckedCall);

}  // namespace morvik::hdf4
