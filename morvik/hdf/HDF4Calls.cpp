#include "hdf/HDF4Calls.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include <hdf/mfhdf.h>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/UnsetElements.h"

namespace morvik::hdf4 {

static_assert(Fail == FAIL);
static_assert(AccessRead == DFACC_READ && AccessWrite == DFACC_WRITE && AccessCreate == DFACC_CREATE);
static_assert(NumberTypeChar8 == DFNT_CHAR8 && NumberTypeFloat32 == DFNT_FLOAT32 &&
              NumberTypeInt32 == DFNT_INT32);
static_assert(MaxDataSetsPerFile == H4_MAX_NC_VARS);
static_assert(MaxReferenceNumber == MAX_REF);
static_assert(GroupTag == DFTAG_VG && DataSetTag == DFTAG_NDG);
static_assert(MaxRank == H4_MAX_VAR_DIMS);
static_assert(SDInterfaceClass == _HDF_CDF);

namespace {

std::atomic<std::uint64_t> layoutChanges{0};

// Counts a call that can change what a search of a group by name finds.
void NoteLayoutChange() { layoutChanges.fetch_add(1, std::memory_order_relaxed); }

// HDF4's text for the error that its last call reported, or empty when it
// reported none.
std::string LastErrorText() {
    const auto code = static_cast<hdf_err_code_t>(HEvalue(1));
    if (code == DFE_NONE) return {};
    const char* text = HEstring(code);
    return text ? std::string(text) : std::string();
}

// Makes one checked call. HDF4's error stack is emptied first: not every
// call empties it, and a reason left by an earlier call is not this one's.
template <class Call>
auto Checked(const StopSite& onFailure, Call call) {
    HEclear();
    const auto result = call();
    if (result == FAIL) StopAfterFailure(onFailure);
    return result;
}

// Copies a list of at most H4_MAX_VAR_DIMS entries into the writable array
// that HDF4's calls take.
struct DimensionList {
    explicit DimensionList(std::span<const std::int32_t> values) {
        count = std::min(values.size(), entries.size());
        std::copy_n(values.begin(), count, entries.begin());
    }
    int32* data() { return entries.data(); }

    std::array<int32, H4_MAX_VAR_DIMS> entries{};
    std::size_t count = 0;
};

template <class Stored>
Stored Load(const std::byte* bytes, std::size_t index) {
    Stored value;
    std::memcpy(&value, bytes + index * sizeof(Stored), sizeof(Stored));
    return value;
}

// Calls use(Stored{}) with the C type of the number type's values as HDF4
// hands them out; false for a type that is not a number (text included).
template <class Use>
bool WithNumberType(int32 numberType, Use use) {
    switch (numberType & DFNT_MASK) {
        case DFNT_FLOAT32:
            use(float32{});
            return true;
        case DFNT_FLOAT64:
            use(float64{});
            return true;
        case DFNT_INT8:
            use(int8{});
            return true;
        case DFNT_UINT8:
            use(uint8{});
            return true;
        case DFNT_INT16:
            use(int16{});
            return true;
        case DFNT_UINT16:
            use(uint16{});
            return true;
        case DFNT_INT32:
            use(int32{});
            return true;
        case DFNT_UINT32:
            use(uint32{});
            return true;
        default:
            return false;
    }
}

// True when ReadData reads the data set's values straight into the caller's
// float32 values, with no buffer of its own for a conversion.
bool ReadsInPlace(const DataSetInfo& info) { return (info.NumberType & DFNT_MASK) == DFNT_FLOAT32; }

}  // namespace

std::uint64_t LayoutChanges() { return layoutChanges.load(std::memory_order_relaxed); }

// The one place where HDF4's failures meet the run-time stop.
void StopAfterFailure(const StopSite& site) {
    // Only a stop that is caught needs the reason.
    std::string reason = FatalStopThrows() ? LastErrorText() : std::string();
    for (const std::string& line : site.ConsoleLines) ConsoleWriteLine(line);
    StopProgram(site.StopText, std::move(reason));
}

std::size_t NumberSize(std::int32_t numberType) {
    std::size_t size = 0;
    WithNumberType(numberType, [&](auto stored) { size = sizeof(stored); });
    return size;
}

std::optional<double> FirstNumber(std::int32_t numberType, std::int32_t count, const std::byte* values) {
    if (count < 1) return std::nullopt;
    double value = 0;
    const bool number = WithNumberType(
        numberType, [&](auto stored) { value = static_cast<double>(Load<decltype(stored)>(values, 0)); });
    return number ? std::optional<double>(value) : std::nullopt;
}

std::int32_t OpenFile(const std::string& path, std::int32_t access, const StopSite& onFailure) {
    return Checked(onFailure, [&] { return Hopen(path.c_str(), static_cast<intn>(access), 0); });
}

void CloseFile(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Hclose(fileId); });
}

bool CloseFile(std::int32_t fileId, UncheckedCall) { return Hclose(fileId) != FAIL; }

namespace {

// The highest reference number in the file's list of entries as it stands on
// disk, deleted entries (tag DFTAG_NULL) included; 0 when the list cannot be
// read. The list is HDF4's file format: after the 4 bytes of the magic
// number, blocks that each hold their count of entries (16 bits) and the
// offset of the next block (32 bits, 0 after the last), then the entries, 12
// bytes each: tag, reference (16 bits each), offset and length; big-endian.
std::int32_t HighestListedReference(const char* path) {
    std::ifstream file(path, std::ios::binary);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    constexpr std::streamoff BlockHeader = 6, Entry = 12;
    const auto bigEndian = [](const unsigned char* bytes, int count) {
        std::uint32_t value = 0;
        for (int n = 0; n < count; ++n) value = (value << 8) | bytes[n];
        return value;
    };
    std::int32_t highest = 0;
    std::vector<unsigned char> entries;
    // A block lies inside the file; a damaged list that comes round to a
    // block it has read ends there.
    std::unordered_set<std::streamoff> read;
    for (std::streamoff block = 4; block != 0 && read.insert(block).second;) {
        std::array<unsigned char, BlockHeader> header{};
        if (block < 0 || block + BlockHeader > size || !file.seekg(block) ||
            !file.read(reinterpret_cast<char*>(header.data()), BlockHeader))
            break;
        const auto count = static_cast<std::int16_t>(bigEndian(header.data(), 2));
        if (count < 0 || block + BlockHeader + count * Entry > size) break;
        entries.resize(static_cast<std::size_t>(count * Entry));
        if (!file.read(reinterpret_cast<char*>(entries.data()), count * Entry)) break;
        for (std::size_t at = 0; at < entries.size(); at += Entry)
            highest = std::max(highest, static_cast<std::int32_t>(bigEndian(&entries[at + 2], 2)));
        block = static_cast<std::int32_t>(bigEndian(header.data() + 2, 4));
    }
    return highest;
}

}  // namespace

std::int32_t HighestReference(std::int32_t fileId, UncheckedCall) {
    std::int32_t highest = 0;
    uint16 tag = 0, ref = 0;
    int32 offset = 0, length = 0;
    while (Hfind(fileId, DFTAG_WILDCARD, DFREF_WILDCARD, &tag, &ref, &offset, &length, DF_FORWARD) == SUCCEED)
        highest = std::max<std::int32_t>(highest, ref);
    // The wildcard passes over deleted entries, and Hfind finds only one of
    // them: they are read from the file's list of entries.
    char* path = nullptr;
    intn access = 0, attached = 0;
    if (Hfidinquire(fileId, &path, &access, &attached) != FAIL && path)
        highest = std::max(highest, HighestListedReference(path));
    return highest;
}

void StartVInterface(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vstart(fileId); });
}

void EndVInterface(std::int32_t fileId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vend(fileId); });
}

bool EndVInterface(std::int32_t fileId, UncheckedCall) { return Vend(fileId) != FAIL; }

std::int32_t StartSDInterface(const std::string& path, std::int32_t access, UncheckedCall) {
    return SDstart(path.c_str(), access);
}

void SetNoFillMode(std::int32_t sdId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDsetfillmode(sdId, SD_NOFILL); });
}

void EndSDInterface(std::int32_t sdId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDend(sdId); });
}

bool EndSDInterface(std::int32_t sdId, UncheckedCall) { return SDend(sdId) != FAIL; }

std::int32_t SelectDataSet(std::int32_t sdId, std::int32_t index, UncheckedCall) {
    return SDselect(sdId, index);
}

void EndDataSetAccess(std::int32_t dataSetId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return SDendaccess(dataSetId); });
}

void EndDataSetAccess(std::int32_t dataSetId, UncheckedCall) { SDendaccess(dataSetId); }

std::int32_t DataSetIndexOfName(std::int32_t sdId, const std::string& name, UncheckedCall) {
    return SDnametoindex(sdId, name.c_str());
}

std::int32_t DataSetIndexOfRef(std::int32_t sdId, std::int32_t ref, UncheckedCall) {
    return SDreftoindex(sdId, ref);
}

std::int32_t DataSetRef(std::int32_t dataSetId, UncheckedCall) { return SDidtoref(dataSetId); }

std::int32_t DataSetCount(std::int32_t sdId, UncheckedCall) {
    int32 dataSets = 0, attributes = 0;
    return SDfileinfo(sdId, &dataSets, &attributes) == FAIL ? Fail : dataSets;
}

std::int32_t FileAttributeCount(std::int32_t sdId, UncheckedCall) {
    int32 dataSets = 0, attributes = 0;
    return SDfileinfo(sdId, &dataSets, &attributes) == FAIL ? Fail : attributes;
}

std::int32_t CreateDataSet(std::int32_t sdId, const std::string& name, std::int32_t numberType,
                           std::span<const std::int32_t> extents, UncheckedCall) {
    NoteLayoutChange();
    DimensionList dims(extents);
    return SDcreate(sdId, name.c_str(), numberType, static_cast<int32>(dims.count), dims.data());
}

namespace {

// SDgetinfo writes one extent per dimension that the file states, trusting
// it, and a damaged file can state more than HDF4's own limit. An HDF file
// counts a data set's dimensions in 16 bits: this many entries hold any rank
// it can state.
constexpr std::size_t StatedExtentsLimit = 65536;

std::optional<DataSetInfo> QueryDataSetInfo(std::int32_t dataSetId) {
    // SDgetinfo copies the name whole, however long the file has it.
    uint16 nameLength = 0;
    if (SDgetnamelen(dataSetId, &nameLength) == FAIL) return std::nullopt;
    std::string name(std::max<std::size_t>(nameLength, H4_MAX_NC_NAME) + 1, '\0');
    // One per thread, made on first use: a search by name asks every member.
    thread_local std::vector<int32> extents(StatedExtentsLimit);
    int32 rank = 0, numberType = 0, attributes = 0;
    if (SDgetinfo(dataSetId, name.data(), &rank, extents.data(), &numberType, &attributes) == FAIL)
        return std::nullopt;
    DataSetInfo info;
    info.Name = name.c_str();
    info.Extents.assign(extents.begin(),
                        extents.begin() + std::clamp<std::int64_t>(rank, 0, StatedExtentsLimit));
    info.NumberType = numberType;
    info.Attributes = attributes;
    return info;
}

}  // namespace

DataSetInfo GetDataSetInfo(std::int32_t dataSetId, const StopSite& onFailure) {
    HEclear();
    std::optional<DataSetInfo> info = QueryDataSetInfo(dataSetId);
    if (!info) StopAfterFailure(onFailure);
    return std::move(*info);
}

std::optional<DataSetInfo> GetDataSetInfo(std::int32_t dataSetId, UncheckedCall) {
    return QueryDataSetInfo(dataSetId);
}

void SetDeflate(std::int32_t dataSetId, std::int32_t level, const StopSite& onFailure) {
    comp_info compression{};
    compression.deflate.level = level;
    Checked(onFailure, [&] { return SDsetcompress(dataSetId, COMP_CODE_DEFLATE, &compression); });
}

void SetFillValue(std::int32_t dataSetId, float value, const StopSite& onFailure) {
    float32 fill = value;
    Checked(onFailure, [&] { return SDsetfillvalue(dataSetId, &fill); });
}

void SetRange(std::int32_t dataSetId, float maximum, float minimum, const StopSite& onFailure) {
    float32 high = maximum, low = minimum;
    Checked(onFailure, [&] { return SDsetrange(dataSetId, &high, &low); });
}

void WriteData(std::int32_t dataSetId, std::span<const std::int32_t> start,
               std::span<const std::int32_t> stride, std::span<const std::int32_t> edges, const float* values,
               const StopSite& onFailure) {
    DimensionList first(start), step(stride), count(edges);
    Checked(onFailure, [&] {
        return SDwritedata(dataSetId, first.data(), step.data(), count.data(), const_cast<float*>(values));
    });
}

void ReadData(std::int32_t dataSetId, const DataSetInfo& info, std::span<const std::int32_t> start,
              std::span<const std::int32_t> stride, std::span<const std::int32_t> edges,
              std::span<float> values, const StopSite& onFailure, const StopSite& onNoMemory) {
    DimensionList first(start), step(stride), count(edges);
    const auto read = [&](void* buffer) {
        return Checked(onFailure, [&] {
            return SDreaddata(dataSetId, first.data(), step.data(), count.data(), buffer);
        });
    };
    if (ReadsInPlace(info)) {
        read(values.data());
        return;
    }
    const bool number = WithNumberType(info.NumberType, [&](auto stored) {
        using Stored = decltype(stored);
        // Not cleared: the read fills it whole or stops.
        UnsetVector<std::byte> buffer;
        try {
            buffer.resize(values.size() * sizeof(Stored));
        } catch (const std::bad_alloc&) {
            ConsoleWriteLine("Not enough memory to convert the " + std::to_string(values.size()) +
                             " values of data set \"" + info.Name + "\" (" + std::to_string(sizeof(Stored)) +
                             " bytes each)");
            StopAfterFailure(onNoMemory);
        }
        read(buffer.data());
        for (std::size_t n = 0; n < values.size(); ++n)
            values[n] = static_cast<float>(Load<Stored>(buffer.data(), n));
    });
    if (!number) {
        ConsoleWriteLine("Data set \"" + info.Name + "\" holds values of number type " +
                         std::to_string(info.NumberType) + ", which do not read as real numbers");
        StopAfterFailure(onFailure);
    }
}

std::size_t ConversionBytesPerValue(const DataSetInfo& info) {
    if (ReadsInPlace(info)) return 0;
    return NumberSize(info.NumberType);
}

void SetAttribute(std::int32_t id, const char* name, std::string_view text, const StopSite& onFailure) {
    if (text.empty()) text = " ";
    Checked(onFailure,
            [&] { return SDsetattr(id, name, DFNT_CHAR8, static_cast<int32>(text.size()), text.data()); });
}

void SetAttribute(std::int32_t id, const char* name, float value, const StopSite& onFailure) {
    const float32 stored = value;
    Checked(onFailure, [&] { return SDsetattr(id, name, DFNT_FLOAT32, 1, &stored); });
}

std::int32_t FindAttribute(std::int32_t id, const char* name, UncheckedCall) { return SDfindattr(id, name); }

bool SetDataStrings(std::int32_t dataSetId, const std::string& label, const std::string& unit,
                    const std::string& format, const std::string& coordinates, UncheckedCall) {
    return SDsetdatastrs(dataSetId, label.c_str(), unit.c_str(), format.c_str(), coordinates.c_str()) != FAIL;
}

std::int32_t AttachGroup(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    if (std::string_view(access) != "r") NoteLayoutChange();
    return Vattach(fileId, ref, access);
}

void DetachGroup(std::int32_t groupId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vdetach(groupId); });
}

void DetachGroup(std::int32_t groupId, UncheckedCall) { Vdetach(groupId); }

std::int32_t GroupRef(std::int32_t groupId, UncheckedCall) { return VQueryref(groupId); }

void SetGroupName(std::int32_t groupId, const std::string& name, const StopSite& onFailure) {
    NoteLayoutChange();
    Checked(onFailure, [&] { return Vsetname(groupId, name.c_str()); });
}

void SetGroupName(std::int32_t groupId, const std::string& name, UncheckedCall) {
    NoteLayoutChange();
    Vsetname(groupId, name.c_str());
}

void SetGroupClass(std::int32_t groupId, const std::string& groupClass, const StopSite& onFailure) {
    Checked(onFailure, [&] { return Vsetclass(groupId, groupClass.c_str()); });
}

namespace {

// A text of a group that HDF4 hands out in two calls, its length, then the
// text itself; empty when either fails.
template <class Length, class Text>
std::string GroupText(std::int32_t groupId, Length length, Text text) {
    uint16 size = 0;
    if (length(groupId, &size) == FAIL) return {};
    std::string value(static_cast<std::size_t>(size) + 1, '\0');
    if (text(groupId, value.data()) == FAIL) return {};
    return std::string(CutAtTerminator(value));
}

}  // namespace

std::string GroupName(std::int32_t groupId, UncheckedCall) {
    return GroupText(groupId, Vgetnamelen, Vgetname);
}

std::string GroupClass(std::int32_t groupId, UncheckedCall) {
    return GroupText(groupId, Vgetclassnamelen, Vgetclass);
}

std::vector<std::int32_t> LoneGroups(std::int32_t fileId, UncheckedCall) {
    const int32 count = Vlone(fileId, nullptr, 0);
    if (count <= 0) return {};
    std::vector<std::int32_t> refs(static_cast<std::size_t>(count));
    const int32 listed = Vlone(fileId, refs.data(), count);
    refs.resize(static_cast<std::size_t>(std::clamp<int32>(listed, 0, count)));
    return refs;
}

void InsertGroup(std::int32_t parentId, std::int32_t childId, const StopSite& onFailure) {
    NoteLayoutChange();
    Checked(onFailure, [&] { return Vinsert(parentId, childId); });
}

void InsertGroup(std::int32_t parentId, std::int32_t childId, UncheckedCall) {
    NoteLayoutChange();
    Vinsert(parentId, childId);
}

void AddMember(std::int32_t groupId, std::int32_t tag, std::int32_t ref, const StopSite& onFailure) {
    NoteLayoutChange();
    Checked(onFailure, [&] { return Vaddtagref(groupId, tag, ref); });
}

void AddMember(std::int32_t groupId, std::int32_t tag, std::int32_t ref, UncheckedCall) {
    NoteLayoutChange();
    Vaddtagref(groupId, tag, ref);
}

std::int32_t MemberCount(std::int32_t groupId, UncheckedCall) { return Vntagrefs(groupId); }

void GetMembers(std::int32_t groupId, std::span<std::int32_t> tags, std::span<std::int32_t> refs,
                const StopSite& onFailure) {
    const auto count = static_cast<int32>(std::min(tags.size(), refs.size()));
    Checked(onFailure, [&] { return Vgettagrefs(groupId, tags.data(), refs.data(), count); });
}

std::int32_t GetMembers(std::int32_t groupId, std::span<std::int32_t> tags, std::span<std::int32_t> refs,
                        UncheckedCall) {
    const auto count = static_cast<int32>(std::min(tags.size(), refs.size()));
    return Vgettagrefs(groupId, tags.data(), refs.data(), count);
}

std::int32_t GroupAttributeCount(std::int32_t groupId, UncheckedCall) { return Vnattrs(groupId); }

std::int32_t FindGroupAttribute(std::int32_t groupId, const char* name, UncheckedCall) {
    return Vfindattr(groupId, name);
}

void SetGroupAttribute(std::int32_t groupId, const char* name, float value, const StopSite& onFailure) {
    const float32 stored = value;
    Checked(onFailure, [&] { return Vsetattr(groupId, name, DFNT_FLOAT32, 1, &stored); });
}

void SetGroupAttribute(std::int32_t groupId, const char* name, std::int32_t value,
                       const StopSite& onFailure) {
    const int32 stored = value;
    Checked(onFailure, [&] { return Vsetattr(groupId, name, DFNT_INT32, 1, &stored); });
}

std::int32_t AttachVdata(std::int32_t fileId, std::int32_t ref, const char* access, UncheckedCall) {
    return VSattach(fileId, ref, access);
}

void DetachVdata(std::int32_t vdataId, const StopSite& onFailure) {
    Checked(onFailure, [&] { return VSdetach(vdataId); });
}

void DetachVdata(std::int32_t vdataId, UncheckedCall) { VSdetach(vdataId); }

}  // namespace morvik::hdf4
