#include "hdf/HDFReader.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "base/RunTime.h"
#include "base/UnsetElements.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4GroupSearch.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFGroupMemberNames.h"
#include "hdf/HDFItemRanges.h"

namespace morvik {

namespace {

// The stop texts of one rank's case.
struct RankTexts {
    const char* LowerBound;  // array lower bound neither 0 nor 1 (1D and 2D)
    const char* GetInfo;     // SDgetinfo failed
    const char* Mismatch;    // rank or extents do not fit
    const char* Buffer;      // work buffer cannot be obtained
    const char* ReadData;    // SDreaddata failed
    const char* EndAccess;   // SDendaccess failed
};

constexpr RankTexts Texts1D{
    "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 05",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 8",
    "Error reading Scalar 1D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 06",
    "Subroutine HDFReadScalar; module ModuleHDFOutput.ERR17.",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 9",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 10",
};
constexpr RankTexts Texts2D{
    "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 03",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 5",
    "Error reading Scalar 2D - subroutine HDFReadScalar - ModuleHDFOutPut - Error 04",
    "Subroutine HDFReadScalar; module ModuleHDFOutput.ERR15.",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 6",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 7",
};
// The 3D case has no rank check of its own to borrow a text from.
constexpr RankTexts Texts3D{
    "",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 2",
    "Error reading Scalar 3D - subroutine HDFReadScalar - ModuleHDFOutPut",
    "Subroutine HDFReadScalar; module ModuleHDFOutput.ERR10.",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 3",
    "istat error - HDFReadScalar - ModuleHDFOutPut - Error 4",
};

[[noreturn]] void StopWithReason(const std::string& reason, const char* stopText) {
    ConsoleWriteLine(reason);
    StopProgram(stopText);
}

// A buffer for every value of the extents, not cleared: the read fills it
// whole or stops. A field too large for memory stops with the rank's text.
UnsetVector<float> WorkBuffer(std::span<const std::int32_t> extents, const char* failureText) {
    std::size_t size = 1;
    for (const std::int32_t extent : extents) {
        if (extent < 0 || __builtin_mul_overflow(size, static_cast<std::size_t>(extent), &size))
            StopProgram(failureText);
    }
    try {
        return UnsetVector<float>(size);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    ConsoleWriteLine("Not enough memory for a work buffer of " + std::to_string(size) + " values");
    StopProgram(failureText);
}

// The data-set members of the group of that name (the first group of that
// name in the file) by name, each name with the index of the last member of
// that name. Every member is looked at once: a member that is not a data
// set, or that cannot be selected, has no name here.
HDFGroupMemberNames::Names ReadMemberNames(const T_HDFOutput& obj, const std::string& groupName) {
    const std::int32_t groupRef = hdf4::FindGroup(obj.FileID, groupName, hdf4::Unchecked);
    hdf4::Group group = hdf4::Group::Attach(obj.FileID, groupRef, "r", hdf4::Unchecked);
    const std::int32_t members = hdf4::MemberCount(group.ID(), hdf4::Unchecked);
    if (members < 1) StopProgram("HDFReadScalar - ModuleHDFOutput - ERR00");

    std::vector<std::int32_t> tags(static_cast<std::size_t>(members)), refs(tags.size());
    hdf4::GetMembers(group.ID(), tags, refs, {"HDFReadScalar - ModuleHDFOutput - ERR03"});

    HDFGroupMemberNames::Names names;
    for (std::size_t m = 0; m < tags.size(); ++m) {
        if (tags[m] != TagDataSet) continue;
        const std::int32_t index = hdf4::DataSetIndexOfRef(obj.SDID, refs[m], hdf4::Unchecked);
        if (index == hdf4::Fail) continue;
        hdf4::DataSet dataSet = hdf4::DataSet::Select(obj.SDID, index, hdf4::Unchecked);
        if (!dataSet.IsOpen()) continue;
        const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked);
        // The name as a 64-character field holds it; a later member of the
        // same name takes its place.
        if (info)
            names.insert_or_assign(
                std::string(TrimRight(std::string_view(info->Name).substr(0, HDFItemNameLength))), index);
        dataSet.CloseQuietly();
    }
    group.Close({"istat error - HDFReadScalar - ModuleHDFOutPut - Error 11"});
    return names;
}

// The index of the last data-set member named SDSName of the group VGName.
// A group's names are read at its first search and kept while the file's
// layout stays the same, so reading every data set of a group by name
// selects each member once, not once per read.
std::int32_t FindByName(T_HDFOutput& obj) {
    const std::string groupName(TrimRight(obj.VGName));
    const HDFGroupMemberNames::Names* names = obj.MemberNames.Find(groupName);
    if (!names) names = &obj.MemberNames.Remember(groupName, ReadMemberNames(obj, groupName));

    const auto found = names->find(std::string(TrimRight(obj.SDSName)));
    if (found == names->end()) {
        ConsoleWriteLine("Element :" + FitText(obj.SDSName, HDFItemNameLength));
        ConsoleWriteLine("Property:" + FitText(obj.VGName, HDFItemNameLength));
        ConsoleWriteLine("Not found in file:" + FitText(obj.FileName, HDFFileNameLength));
        StopProgram("HDFReadScalar - ModuleHDFOutput - ERR04");
    }
    return found->second;
}

// Reads the values from start (0-based) over edges, both listed slowest
// first, into `values` (as many as the edges hold, in the stored order) and
// ends the access to the data set. Nothing is read when there is nothing to
// read: HDF4 refuses a read of no values.
void ReadSlabInto(const T_HDFOutput& obj, hdf4::DataSet& dataSet, const hdf4::DataSetInfo& info,
                  std::span<const std::int32_t> start, std::span<const std::int32_t> edges,
                  std::span<float> values, const RankTexts& texts) {
    if (!values.empty())
        hdf4::ReadData(dataSet.ID(), info, start, std::span(obj.Stride).first(edges.size()), edges, values,
                       {texts.ReadData}, {texts.Buffer});
    dataSet.Close({texts.EndAccess});
}

// The same into a work buffer, for values that do not land in the array in
// the stored order.
UnsetVector<float> ReadSlab(const T_HDFOutput& obj, hdf4::DataSet& dataSet, const hdf4::DataSetInfo& info,
                            std::span<const std::int32_t> start, std::span<const std::int32_t> edges,
                            const RankTexts& texts) {
    UnsetVector<float> buffer = WorkBuffer(edges, texts.Buffer);
    ReadSlabInto(obj, dataSet, info, start, edges, buffer, texts);
    return buffer;
}

// The 1D and 2D window ILB..IUB (and JLB..JUB), checked to lie in the stored
// field: where it starts and how many values it takes in each stored
// dimension, slowest first. Only the window is read, so a field that is far
// larger than the array costs no more than the array.
template <std::size_t Rank>
struct StoredWindow {
    std::array<std::int32_t, Rank> Start{};
    std::array<std::int32_t, Rank> Edges{};
};

StoredWindow<1> WindowOf1D(const T_HDFOutput& obj) {
    if (obj.IUB < obj.ILB) return {};
    return {{obj.ILB - 1}, {obj.IUB - obj.ILB + 1}};
}

StoredWindow<2> WindowOf2D(const T_HDFOutput& obj) {
    if (obj.IUB < obj.ILB || obj.JUB < obj.JLB) return {};
    return {{obj.JLB - 1, obj.ILB - 1}, {obj.JUB - obj.JLB + 1, obj.IUB - obj.ILB + 1}};
}

// The extent that an array of 1D or 2D needs along dimension d: the upper
// bound with lower bound 1, one less with lower bound 0.
template <std::size_t Rank>
std::int64_t NeededExtent(const BoundedArrayView<float, Rank>& array, std::size_t d, const RankTexts& texts) {
    const std::int32_t lower = array.LowerBound(d);
    if (lower != 0 && lower != 1) StopProgram(texts.LowerBound);
    return lower == 0 ? std::int64_t{array.UpperBound(d)} - 1 : array.UpperBound(d);
}

// The window ILB..IUB (and JLB..JUB) of the 1D and 2D cases: it must lie in
// the stored field (extents listed I first) and, placed at index 1, in the
// array.
template <std::size_t Rank>
void CheckWindow(const std::array<std::int64_t, Rank>& first, const std::array<std::int64_t, Rank>& last,
                 const std::array<std::int64_t, Rank>& stored, const BoundedArrayView<float, Rank>& array,
                 const RankTexts& texts) {
    for (std::size_t d = 0; d < Rank; ++d)
        if (last[d] < first[d]) return;  // an empty window reads nothing
    std::array<std::int64_t, Rank> one{}, lastPlaced{};
    bool inStored = true, inArray = true;
    for (std::size_t d = 0; d < Rank; ++d) {
        one[d] = 1;
        lastPlaced[d] = 1 + last[d] - first[d];
        inStored = inStored && first[d] >= 1 && last[d] <= stored[d];
        inArray = inArray && array.LowerBound(d) <= 1 && lastPlaced[d] <= array.UpperBound(d);
    }
    if (!inStored) {
        std::array<std::int64_t, Rank> storedLower{};
        storedLower.fill(1);
        StopWithReason("Data set window " + IndexRanges(first, last) + " lies outside the stored field, " +
                           IndexRanges(storedLower, stored),
                       texts.Mismatch);
    }
    if (!inArray)
        StopWithReason("Data set window " + IndexRanges(first, last) + " placed at " +
                           IndexRanges(one, lastPlaced) + " does not fit the array, " +
                           IndexRanges(array.Bounds()),
                       texts.Mismatch);
}

void Read1D(T_HDFOutput& obj, hdf4::DataSet& dataSet, BoundedArrayView<float, 1> array) {
    const std::int64_t needed = NeededExtent(array, 0, Texts1D);
    const hdf4::DataSetInfo info = hdf4::GetDataSetInfo(dataSet.ID(), {Texts1D.GetInfo});
    if (info.Rank() != 1 || info.Extents[0] < needed) StopProgram(Texts1D.Mismatch);
    CheckWindow<1>({obj.ILB}, {obj.IUB}, {info.Extents[0]}, array, Texts1D);

    // The window lands in the array as stored, from index 1.
    const StoredWindow<1> window = WindowOf1D(obj);
    const auto count = static_cast<std::size_t>(window.Edges[0]);
    ReadSlabInto(obj, dataSet, info, window.Start, window.Edges,
                 count > 0 ? std::span<float>(&array(1), count) : std::span<float>(), Texts1D);
}

void Read2D(T_HDFOutput& obj, hdf4::DataSet& dataSet, BoundedArrayView<float, 2> array) {
    const std::int64_t neededI = NeededExtent(array, 0, Texts2D);
    const std::int64_t neededJ = NeededExtent(array, 1, Texts2D);
    const hdf4::DataSetInfo info = hdf4::GetDataSetInfo(dataSet.ID(), {Texts2D.GetInfo});
    if (info.Rank() != 2 || info.Extents[1] < neededI || info.Extents[0] < neededJ)
        StopProgram(Texts2D.Mismatch);
    const std::int64_t d0 = info.Extents[0], d1 = info.Extents[1];
    CheckWindow<2>({obj.ILB, obj.JLB}, {obj.IUB, obj.JUB}, {d1, d0}, array, Texts2D);

    const StoredWindow<2> window = WindowOf2D(obj);
    const auto rowLength = static_cast<std::size_t>(window.Edges[1]);
    const auto rows = static_cast<std::size_t>(window.Edges[0]);
    // Rows as long as the window's lie in the array as stored, from (1, 1).
    if (array.Extent(0) == rowLength) {
        ReadSlabInto(
            obj, dataSet, info, window.Start, window.Edges,
            rows * rowLength > 0 ? std::span<float>(&array(1, 1), rows * rowLength) : std::span<float>(),
            Texts2D);
        return;
    }
    const UnsetVector<float> values = ReadSlab(obj, dataSet, info, window.Start, window.Edges, Texts2D);
    for (std::size_t row = 0; row < rows; ++row)
        std::copy_n(values.data() + row * rowLength, rowLength,
                    &array(1, 1 + static_cast<std::int32_t>(row)));
}

void Read3D(T_HDFOutput& obj, hdf4::DataSet& dataSet, BoundedArrayView<float, 3> array) {
    const hdf4::DataSetInfo info = hdf4::GetDataSetInfo(dataSet.ID(), {Texts3D.GetInfo});
    if (info.Rank() != 3)
        StopWithReason("Data set of rank " + std::to_string(info.Rank()) + " read as a 3D field",
                       Texts3D.Mismatch);
    const std::int64_t d0 = info.Extents[0], d1 = info.Extents[1], d2 = info.Extents[2];

    // The stored field lands from (ILB, JLB, KLB): I along the stored middle
    // dimension, J along the first, K along the last.
    const std::array<std::int64_t, 3> first{obj.ILB, obj.JLB, obj.KLB};
    const std::array<std::int64_t, 3> last{obj.ILB + d1 - 1, obj.JLB + d0 - 1, obj.KLB + d2 - 1};
    if (d0 > 0 && d1 > 0 && d2 > 0) {
        for (std::size_t d = 0; d < 3; ++d)
            if (first[d] < array.LowerBound(d) || last[d] > array.UpperBound(d))
                StopWithReason("Data set of " + std::to_string(d0) + " x " + std::to_string(d1) + " x " +
                                   std::to_string(d2) + " values (slowest first) fills " +
                                   IndexRanges(first, last) + ", outside the array, " +
                                   IndexRanges(array.Bounds()),
                               Texts3D.Mismatch);
    }

    const UnsetVector<float> stored =
        ReadSlab(obj, dataSet, info, std::span(obj.Start).first(3), info.Extents, Texts3D);
    const float* value = stored.data();
    for (std::int64_t a = 0; a < d0; ++a)
        for (std::int64_t b = 0; b < d1; ++b)
            for (std::int64_t c = 0; c < d2; ++c)
                array(static_cast<std::int32_t>(obj.ILB + b), static_cast<std::int32_t>(obj.JLB + a),
                      static_cast<std::int32_t>(obj.KLB + c)) = *value++;
}

// The whole call: ready check, lock, find and select, the rank's reading.
template <class ReadArray>
void ReadScalar(T_HDFOutput* Obj, std::optional<std::int32_t> SDSRef, std::int32_t* STAT, ReadArray read) {
    if (!HDFObjIdle(Obj, STAT)) return;
    Write_Lock(Obj);
    Obj->Start = {0, 0, 0};
    Obj->Stride = {1, 1, 1};

    const std::int32_t index =
        SDSRef ? hdf4::DataSetIndexOfRef(Obj->SDID, *SDSRef, hdf4::Unchecked) : FindByName(*Obj);
    hdf4::DataSet dataSet = hdf4::DataSet::Select(Obj->SDID, index, hdf4::Unchecked);
    read(*Obj, dataSet);

    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace

void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 1> Scalar1D, std::optional<std::int32_t> SDSRef,
                   std::int32_t* STAT) {
    ReadScalar(Obj, SDSRef, STAT,
               [&](T_HDFOutput& obj, hdf4::DataSet& dataSet) { Read1D(obj, dataSet, Scalar1D); });
}

void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 2> Scalar2D, std::optional<std::int32_t> SDSRef,
                   std::int32_t* STAT) {
    ReadScalar(Obj, SDSRef, STAT,
               [&](T_HDFOutput& obj, hdf4::DataSet& dataSet) { Read2D(obj, dataSet, Scalar2D); });
}

void HDFReadScalar(T_HDFOutput* Obj, BoundedArrayView<float, 3> Scalar3D, std::optional<std::int32_t> SDSRef,
                   std::int32_t* STAT) {
    ReadScalar(Obj, SDSRef, STAT,
               [&](T_HDFOutput& obj, hdf4::DataSet& dataSet) { Read3D(obj, dataSet, Scalar3D); });
}

std::size_t HDFReadScalarBytesPerValue(std::int32_t sdId, std::int32_t SDSRef, bool arrayIsWindow) {
    // Without the data set's description: the most it may take.
    constexpr std::size_t WorkBufferBytes = sizeof(float);
    const std::int32_t index = hdf4::DataSetIndexOfRef(sdId, SDSRef, hdf4::Unchecked);
    if (index == hdf4::Fail) return WorkBufferBytes;
    hdf4::DataSet dataSet = hdf4::DataSet::Select(sdId, index, hdf4::Unchecked);
    if (!dataSet.IsOpen()) return WorkBufferBytes;
    std::size_t bytes = WorkBufferBytes;
    if (const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked)) {
        const bool inPlace = info->Rank() == 1 || (info->Rank() == 2 && arrayIsWindow);
        bytes = (inPlace ? 0 : WorkBufferBytes) + hdf4::ConversionBytesPerValue(*info);
    }
    dataSet.CloseQuietly();
    return bytes;
}

void HDFReadScalar(T_HDFOutput* Obj, std::optional<std::int32_t> SDSRef, std::int32_t* STAT) {
    ReadScalar(Obj, SDSRef, STAT, [](T_HDFOutput&, hdf4::DataSet& dataSet) { dataSet.CloseQuietly(); });
}

}  // namespace morvik
