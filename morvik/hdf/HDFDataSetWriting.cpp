/*
 * Writes float arrays of rank 1 to 3 as compressed HDF4 data sets described by the instance's
 * current item, and keeps the attributes of the item's group up to date. WriteSDS checks the array
 * against the item bounds, creates the data set, and writes it, reordered K fastest in 3D. It then
 * stores the statistics as attributes, and leaves SDSID, SDSRef and SDSIndex in the record.
 * InsertObj2VG needs that SDSRef to file the data set in the group named VGName, creating the
 * group when absent. It also sets VGRef, which UpdateMinMax and UpdateNumbersOfInstants reattach
 * by. UpdateMinMax also reads the extremes back through SDSID.
 */
#include "hdf/HDFDataSetWriting.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/FixedText.h"
#include "base/RunTime.h"
#include "hdf/HDF4Attributes.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4GroupSearch.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFItemRanges.h"
#include "hdf/HDFReferenceNumbers.h"

namespace morvik {

namespace {

// This compression level goes to SetDeflate for every data set written here.
constexpr std::int32_t DeflateLevel = 5;

using hdf4::IstatSite;

// What differs between the three writers.
struct WriterTexts {
    // Routine names the routine in the IstatSite texts and in the stop texts.
    const char* Routine;
    // WriteDataError is the IstatSite number of the data write: 3, 4 or 5 by rank.
    int WriteDataError;
    // BoundNotSet is the stop text used when any item bound is HDFBoundNotSet.
    const char* BoundNotSet;
};
constexpr WriterTexts Writer1D{"WriteSDS1D", 3, "Error in file ModuleHDFOutput -> Error n.SDS 25"};
constexpr WriterTexts Writer2D{"WriteSDS2D", 4, "Error in file ModuleHDFOutput -> Error n. 24"};
constexpr WriterTexts Writer3D{"WriteSDS3D", 5, "Error in file ModuleHDFOutput -> Error n. 23"};

// The statistics of the values over the item's range of an array that
// holds it; the range is walked first index fastest.
template <std::size_t Rank>
void Statistics(const T_HDFOutput& obj, BoundedArrayView<const float, Rank> data, float& minimum,
                float& maximum, float& mean, const char* routine) {
    const ArrayBounds<Rank> range = ItemRanges<Rank>(obj);
    // For an empty range: minimum is HDFNoMinimum, maximum is the fill value, and mean keeps the
    // caller's value.
    minimum = HDFNoMinimum;
    if (range.Size() == 0) {
        maximum = obj.FillValue;
        return;
    }
    for (std::size_t d = 0; d < Rank; ++d) {
        // The range is checked against the array's bounds before any value is read, and the
        // program stops on the first dimension outside.
        if (range.Lower[d] < data.LowerBound(d) || range.Upper[d] > data.UpperBound(d)) {
            ConsoleWriteLine("Item bounds " + IndexRanges(range) + " outside the data array, " +
                             IndexRanges(data.Bounds()));
            StopProgram(std::string(routine) + " - ModuleHDFOutPut - bounds outside the data array");
        }
    }

    const float fill = obj.FillValue;
    // Maximum starts at the range's first value and counts every value, fill included. Minimum,
    // count and sum take only values above the fill value. Example: fill -99 and values {-99, 3,
    // 5} give maximum 5, count 2, sum 8, mean 4. With all values at -99, count is 0, mean is
    // unchanged and maximum is -99.
    float high = data.data()[data.Bounds().Offset(range.Lower)];
    float low = HDFNoMinimum;
    // The sum is a double so that long ranges of floats keep their precision.
    double sum = 0;
    std::int64_t count = 0;
    const auto take = [&](const float* row, std::size_t length) {
        for (std::size_t n = 0; n < length; ++n) {
            const float v = row[n];
            if (v > high) high = v;
            if (v > fill) {
                if (v < low) low = v;
                ++count;
                sum += v;
            }
        }
    };
    // The first index is the contiguous one, as KFastest's walk of data() shows. So each row along
    // it is passed as a pointer and a length.
    const std::size_t rowLength = range.Extent(0);
    if constexpr (Rank == 1) {
        take(&data(range.Lower[0]), rowLength);
    } else if constexpr (Rank == 2) {
        for (std::int32_t j = range.Lower[1]; j <= range.Upper[1]; ++j)
            take(&data(range.Lower[0], j), rowLength);
    } else {
        for (std::int32_t k = range.Lower[2]; k <= range.Upper[2]; ++k)
            for (std::int32_t j = range.Lower[1]; j <= range.Upper[1]; ++j)
                take(&data(range.Lower[0], j, k), rowLength);
    }
    minimum = low;
    maximum = high;
    if (count > 0) mean = static_cast<float>(sum / static_cast<double>(count));
}

// The field (i, j, k) reordered so that k varies fastest, then i, then j.
std::vector<float> KFastest(BoundedArrayView<const float, 3> field) {
    // The source is read in memory order: i fastest, then j, then k. Each value goes to (j*ni +
    // i)*nk + k. Example: ni=2, nj=3, nk=4 sends (i=1, j=2, k=3) to (2*2+1)*4+3 = 23, the last
    // slot.
    const std::size_t ni = field.Extent(0), nj = field.Extent(1), nk = field.Extent(2);
    std::vector<float> work;
    try {
        work.resize(field.size());
    } catch (const std::bad_alloc&) {
        // A failed allocation stops the program instead of throwing.
        StopProgram("Subroutine WriteSDS; module ModuleHDFOutput.ERR02.");
    }
    const float* value = field.data();
    for (std::size_t k = 0; k < nk; ++k)
        for (std::size_t j = 0; j < nj; ++j)
            for (std::size_t i = 0; i < ni; ++i) work[(j * ni + i) * nk + k] = *value++;
    return work;
}

template <std::size_t Rank>
void WriteSDS(T_HDFOutput& obj, BoundedArrayView<const float, Rank> data, const WriterTexts& texts) {
    // These fields are reset, but the write below uses its own local start and stride.
    obj.Start = {0, 0, 0};
    obj.Stride = {1, 1, 1};

    // The data must hold exactly the item's bounds, and Edges be their
    // extents: the write takes Edges' count of values from it.
    const ArrayBounds<Rank> item = ItemRanges<Rank>(obj);
    // A negative edge is refused before it is converted to size_t, where it would become huge.
    bool holdsItem = data.Bounds() == item;
    for (std::size_t d = 0; d < Rank; ++d)
        holdsItem =
            holdsItem && obj.Edges[d] >= 0 && static_cast<std::size_t>(obj.Edges[d]) == item.Extent(d);

    // The sizes listed fastest first, K first in three dimensions; HDF4
    // lists them slowest first.
    std::array<std::int32_t, Rank> extents{};
    std::vector<float> work;
    const float* values = data.data();
    if constexpr (Rank == 3) {
        // Example: Edges {10, 20, 5} give extents {20, 10, 5}, meaning J slowest, then I, then K.
        // This matches KFastest's layout. In 2D, {Edges[1], Edges[0]} lists J before the
        // contiguous I.
        extents = {obj.Edges[1], obj.Edges[0], obj.Edges[2]};
        // The reordered copy is made only for matching data. Otherwise the program stops below
        // before anything is written.
        if (holdsItem) {
            work = KFastest(data);
            values = work.data();
        }
    } else {
        for (std::size_t d = 0; d < Rank; ++d) extents[d] = obj.Edges[Rank - 1 - d];
    }

    const std::string name(TrimRight(obj.SDSName));
    hdf4::DataSet dataSet =
        hdf4::DataSet::Create(obj.SDID, name, hdf4::NumberTypeFloat32, extents, hdf4::Unchecked);
    // The record keeps the identifier after the end of access: UpdateMinMax
    // reads the data set's extremes through it.
    obj.SDSID = dataSet.ID();
    if (!dataSet.IsOpen()) {
        // The next call fails on the missing data set; say why first.
        const std::int32_t count = hdf4::DataSetCount(obj.SDID, hdf4::Unchecked);
        // A failed create is only explained on the console here. CountDataSet runs only for a data
        // set that was made.
        if (count >= hdf4::MaxDataSetsPerFile)
            ConsoleWriteLine("Data set \"" + name + "\" cannot be created: " + obj.FileName + " holds " +
                             std::to_string(count) + " data sets, the most that an HDF4 file holds");
        else ConsoleWriteLine("Data set \"" + name + "\" cannot be created in " + obj.FileName);
    } else {
        CountDataSet(obj, static_cast<std::int32_t>(Rank));
    }

    // These stops come after the create, so the new data set exists when they fire. Unwinding then
    // ends its access quietly.
    for (std::size_t d = Rank; d-- > 0;)
        if (item.Lower[d] == HDFBoundNotSet || item.Upper[d] == HDFBoundNotSet)
            StopProgram(texts.BoundNotSet);
    if (!holdsItem) {
        std::string edges;
        // Example: Edges {10, 20} are listed as "10, 20".
        for (std::size_t d = 0; d < Rank; ++d) edges += (d > 0 ? ", " : "") + std::to_string(obj.Edges[d]);
        ConsoleWriteLine("Data array " + IndexRanges(data.Bounds()) + " does not hold the item's bounds " +
                         IndexRanges(item) + " with edges " + edges);
        StopProgram(std::string(texts.Routine) + " - ModuleHDFOutPut - data array does not match the item");
    }

    // InsertObj2VG files the data set into its group by this reference.
    obj.SDSRef = hdf4::DataSetRef(dataSet.ID(), hdf4::Unchecked);
    // Compression and fill value are set before WriteData, because HDF4 applies them to data
    // written after the call.
    hdf4::SetDeflate(dataSet.ID(), DeflateLevel, IstatSite(texts.Routine, 1));
    hdf4::SetFillValue(dataSet.ID(), obj.FillValue, IstatSite(texts.Routine, 2));
    // Zero starts, unit strides and the full extents write the whole data set in one call.
    const std::array<std::int32_t, Rank> start{}, stride = [] {
        std::array<std::int32_t, Rank> ones{};
        ones.fill(1);
        return ones;
    }();
    hdf4::WriteData(dataSet.ID(), start, stride, extents, values,
                    IstatSite(texts.Routine, texts.WriteDataError));
    // The reordered copy is freed here. Statistics reads the original array in its own i-fastest
    // order.
    work = {};
    // The index is looked up by name, so it is that of the first data set with this name.
    obj.SDSIndex = hdf4::DataSetIndexOfName(obj.SDID, name, hdf4::Unchecked);

    // With no value above the fill value there is no mean: "Media" is then
    // the fill value.
    float minimum = 0, maximum = 0, mean = obj.FillValue;
    Statistics<Rank>(obj, data, minimum, maximum, mean, texts.Routine);

    // SetRange takes the maximum before the minimum.
    hdf4::SetRange(dataSet.ID(), maximum, minimum, IstatSite(texts.Routine, 6));
    hdf4::SetAttribute(dataSet.ID(), "Name", name, IstatSite(texts.Routine, 7));
    hdf4::SetAttribute(dataSet.ID(), "Maximum", maximum, IstatSite(texts.Routine, 8));
    hdf4::SetAttribute(dataSet.ID(), "Minimum", minimum, IstatSite(texts.Routine, 9));
    // The "Media" attribute holds the mean.
    hdf4::SetAttribute(dataSet.ID(), "Media", mean, IstatSite(texts.Routine, 10));
    const std::string units(TrimRight(obj.Units));
    hdf4::SetAttribute(dataSet.ID(), "Units", units, IstatSite(texts.Routine, 12));
    // One blank stands for an empty text here too, as in "Name" and "Units".
    if (!hdf4::SetDataStrings(dataSet.ID(), name.empty() ? " " : name, units.empty() ? " " : units, " ", " ",
                              hdf4::Unchecked))
        ConsoleWriteLine("WriteSDS - ModuleHDFOutPut - Wrn 01");
    // The checked end of access is site 26 for every rank. The record's SDSID still holds the
    // now-ended identifier.
    dataSet.Close(IstatSite(texts.Routine, 26));
}

}  // namespace

void WriteSDS1D(T_HDFOutput& Obj, BoundedArrayView<const float, 1> Data1D) {
    // Each rank wrapper passes its own routine name, data-write site number and unset-bound text.
    WriteSDS<1>(Obj, Data1D, Writer1D);
}
void WriteSDS2D(T_HDFOutput& Obj, BoundedArrayView<const float, 2> Data2D) {
    WriteSDS<2>(Obj, Data2D, Writer2D);
}
void WriteSDS3D(T_HDFOutput& Obj, BoundedArrayView<const float, 3> Data3D) {
    WriteSDS<3>(Obj, Data3D, Writer3D);
}

void WriteSDS_old(T_HDFOutput& Obj, std::optional<BoundedArrayView<const float, 1>> Data1D,
                  std::optional<BoundedArrayView<const float, 2>> Data2D,
                  std::optional<BoundedArrayView<const float, 3>> Data3D) {
    // The highest rank given wins, and with no array nothing is written. The texts name
    // WriteSDS_old but keep each rank's error number.
    if (Data3D) WriteSDS<3>(Obj, *Data3D, {"WriteSDS_old", Writer3D.WriteDataError, Writer3D.BoundNotSet});
    else if (Data2D)
        WriteSDS<2>(Obj, *Data2D, {"WriteSDS_old", Writer2D.WriteDataError, Writer2D.BoundNotSet});
    else if (Data1D)
        WriteSDS<1>(Obj, *Data1D, {"WriteSDS_old", Writer1D.WriteDataError, Writer1D.BoundNotSet});
}

void ComputeMinMaxMean1D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 1> Data1D) {
    // Mean is left as passed when no value lies above the fill value, so callers set it first.
    Statistics<1>(Obj, Data1D, Minimum, Maximum, Mean, "ComputeMinMaxMean1D");
}

void ComputeMinMaxMean2D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 2> Data2D) {
    Statistics<2>(Obj, Data2D, Minimum, Maximum, Mean, "ComputeMinMaxMean2D");
}

void ComputeMinMaxMean3D(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                         BoundedArrayView<const float, 3> Data3D) {
    Statistics<3>(Obj, Data3D, Minimum, Maximum, Mean, "ComputeMinMaxMean3D");
}

void ComputeMinMaxMean(const T_HDFOutput& Obj, float& Minimum, float& Maximum, float& Mean,
                       std::optional<BoundedArrayView<const float, 1>> Data1D,
                       std::optional<BoundedArrayView<const float, 2>> Data2D,
                       std::optional<BoundedArrayView<const float, 3>> Data3D) {
    // Unlike WriteSDS_old, this picks the lowest rank given first.
    if (Data1D) Statistics<1>(Obj, *Data1D, Minimum, Maximum, Mean, "ComputeMinMaxMean");
    else if (Data2D) Statistics<2>(Obj, *Data2D, Minimum, Maximum, Mean, "ComputeMinMaxMean");
    else if (Data3D) Statistics<3>(Obj, *Data3D, Minimum, Maximum, Mean, "ComputeMinMaxMean");
}

void InsertObj2VG(T_HDFOutput& Obj, std::int32_t Tag) {
    const std::string name(TrimRight(Obj.VGName));
    // FindGroup gives 0 when no group of that name exists, which is the case that creates one.
    Obj.VGRef = hdf4::FindGroup(Obj.FileID, name, hdf4::Unchecked);
    hdf4::Group group;
    if (Obj.VGRef == 0) {
        group = AttachNewGroup(Obj);
        hdf4::SetGroupName(group.ID(), name, IstatSite("InsertObj2VG", 1));
        hdf4::SetGroupClass(group.ID(), std::string(TrimRight(Obj.VGClass)), IstatSite("InsertObj2VG", 2));
        // The second search finds the new group, as none of that name existed before it was made.
        Obj.VGRef = hdf4::FindGroup(Obj.FileID, name, hdf4::Unchecked);
    } else {
        group = hdf4::Group::Attach(Obj.FileID, Obj.VGRef, "w", hdf4::Unchecked);
    }
    // VGID keeps the group identifier after the detach below.
    Obj.VGID = group.ID();
    // SDSRef must come from a WriteSDS call made before this one.
    hdf4::AddMember(group.ID(), Tag, Obj.SDSRef, IstatSite("InsertObj2VG", 3));
    group.Close(IstatSite("InsertObj2VG", 4));
}

void UpdateMinMax(T_HDFOutput& Obj, std::optional<float> Maximum) {
    float low = 0.0f, high = 0.0f;
    if (Maximum) {
        // With a given maximum the minimum stays 0. Otherwise both come from the data set's own
        // "Minimum" and "Maximum" attributes, read through SDSID.
        high = *Maximum;
    } else {
        low = static_cast<float>(
            hdf4::ReadAttributeValue(Obj.SDSID, hdf4::FindAttribute(Obj.SDSID, "Minimum", hdf4::Unchecked),
                                     IstatSite("UpdateMinMax", 1)));
        high = static_cast<float>(
            hdf4::ReadAttributeValue(Obj.SDSID, hdf4::FindAttribute(Obj.SDSID, "Maximum", hdf4::Unchecked),
                                     IstatSite("UpdateMinMax", 2)));
    }

    hdf4::Group group = hdf4::Group::Attach(Obj.FileID, Obj.VGRef, "w", hdf4::Unchecked);
    // A missing group attribute is created and counted in the instance's attribute references. An
    // existing one is only moved outward. Example: stored Min 2 and Max 8 with data set extremes 1
    // and 5 make Min 1 and leave Max 8.
    const std::int32_t minimumIndex = hdf4::FindGroupAttribute(group.ID(), "Minimum", hdf4::Unchecked);
    if (minimumIndex == hdf4::Fail) {
        hdf4::SetGroupAttribute(group.ID(), "Minimum", low, IstatSite("UpdateMinMax", 3));
        CountObjects(Obj, HDFAttributeReferences);
    } else {
        const double stored =
            hdf4::ReadGroupAttributeValue(Obj.FileID, group.ID(), minimumIndex, IstatSite("UpdateMinMax", 4));
        if (stored > low) hdf4::SetGroupAttribute(group.ID(), "Minimum", low, IstatSite("UpdateMinMax", 5));
    }
    const std::int32_t maximumIndex = hdf4::FindGroupAttribute(group.ID(), "Maximum", hdf4::Unchecked);
    if (maximumIndex == hdf4::Fail) {
        hdf4::SetGroupAttribute(group.ID(), "Maximum", high, IstatSite("UpdateMinMax", 6));
        CountObjects(Obj, HDFAttributeReferences);
    } else {
        const double stored =
            hdf4::ReadGroupAttributeValue(Obj.FileID, group.ID(), maximumIndex, IstatSite("UpdateMinMax", 7));
        if (stored < high) hdf4::SetGroupAttribute(group.ID(), "Maximum", high, IstatSite("UpdateMinMax", 8));
    }
    group.Close(IstatSite("UpdateMinMax", 9));
}

void UpdateNumbersOfInstants(T_HDFOutput& Obj) {
    hdf4::Group group = hdf4::Group::Attach(Obj.FileID, Obj.VGRef, "w", hdf4::Unchecked);
    Obj.VGID = group.ID();
    const std::int32_t index = hdf4::FindGroupAttribute(group.ID(), "NumeroInstantes", hdf4::Unchecked);
    // The first instant writes 1, and each later call adds 1 to the stored count. Example: 4
    // becomes 5.
    if (index == hdf4::Fail) {
        hdf4::SetGroupAttribute(group.ID(), "NumeroInstantes", std::int32_t{1},
                                IstatSite("UpdateNumbersOfInstants", 1));
        CountObjects(Obj, HDFAttributeReferences);
    } else {
        const double stored = hdf4::ReadGroupAttributeValue(Obj.FileID, group.ID(), index,
                                                            IstatSite("UpdateNumbersOfInstants", 2));
        // A count at the top of the range stays there.
        const double next =
            std::min(stored + 1, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        hdf4::SetGroupAttribute(group.ID(), "NumeroInstantes", static_cast<std::int32_t>(next),
                                IstatSite("UpdateNumbersOfInstants", 3));
    }
    group.Close(IstatSite("UpdateNumbersOfInstants", 4));
}

}  // namespace morvik
