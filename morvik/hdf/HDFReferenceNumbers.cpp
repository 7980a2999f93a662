#include "hdf/HDFReferenceNumbers.h"

#include <string>

#include "base/RunTime.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

namespace {

static_assert(HDFReferenceLimit < hdf4::MaxReferenceNumber);

// Measured: a data set's own numbers, and those of its data, which a new
// description leaves it.
constexpr std::int64_t DataSetOwnReferences = 5;
constexpr std::int64_t DataReferences = 2;
constexpr std::int64_t DimensionReferences = 2;
// The SD interface's own object in each description.
constexpr std::int64_t InterfaceReferences = 1;

// What describing the data sets of the file again takes at the close. A
// dimension shared by data sets of other writers is written once but
// counted with each of them, which only overestimates.
std::int64_t DescriptionReferences(std::int32_t sdId) {
    std::int64_t numbers = InterfaceReferences;
    const std::int32_t fileAttributes = hdf4::FileAttributeCount(sdId, hdf4::Unchecked);
    if (fileAttributes > 0) numbers += fileAttributes * HDFAttributeReferences;
    const std::int32_t dataSets = hdf4::DataSetCount(sdId, hdf4::Unchecked);
    for (std::int32_t index = 0; index < dataSets; ++index) {
        hdf4::DataSet dataSet = hdf4::DataSet::Select(sdId, index, hdf4::Unchecked);
        const std::optional<hdf4::DataSetInfo> info = hdf4::GetDataSetInfo(dataSet.ID(), hdf4::Unchecked);
        dataSet.CloseQuietly();
        // One that cannot be read is counted as the largest the module writes.
        const std::int32_t rank = info ? info->Rank() : 3;
        const std::int32_t attributes = info ? info->Attributes : HDFDataSetAttributes;
        numbers += HDFDataSetReferences(rank, attributes) - DataReferences;
    }
    return numbers;
}

}  // namespace

std::int64_t HDFDataSetReferences(std::int32_t Rank, std::int32_t Attributes) {
    return DataSetOwnReferences + DimensionReferences * Rank + HDFAttributeReferences * Attributes;
}

void CountReferencesAtOpening(T_HDFOutput& Obj) {
    T_ReferenceCount& count = Obj.References;
    count.Kept = true;
    count.Held = hdf4::HighestReference(Obj.FileID, hdf4::Unchecked);
    count.Description = DescriptionReferences(Obj.SDID);
}

std::int64_t HDFReferencesAtClose(const T_HDFOutput& Obj) {
    const T_ReferenceCount& count = Obj.References;
    return count.Held + count.Made + (count.DataSetWritten ? count.Description : 0);
}

void CountDataSet(T_HDFOutput& Obj, std::int32_t Rank, std::int32_t Attributes) {
    Obj.References.Made += HDFDataSetReferences(Rank, Attributes);
    Obj.References.DataSetWritten = true;
}

void CountObjects(T_HDFOutput& Obj, std::int64_t Numbers) { Obj.References.Made += Numbers; }

void CheckReferenceNumbers(const T_HDFOutput& Obj, const HDFReferenceCost& Cost, std::string_view Routine,
                           std::string_view StopText) {
    const T_ReferenceCount& count = Obj.References;
    if (!count.Kept) return;
    std::int64_t atClose = HDFReferencesAtClose(Obj) + Cost.Numbers;
    if (Cost.WritesDataSets && !count.DataSetWritten) atClose += count.Description;
    if (atClose <= HDFReferenceLimit) return;
    const std::int32_t dataSets = hdf4::DataSetCount(Obj.SDID, hdf4::Unchecked);
    ConsoleWriteLine(std::string(Routine) + " writes nothing: " + Obj.FileName + " holds " +
                     std::to_string(dataSets) + " data sets, as many as HDF4's reference numbers allow");
    StopProgram(StopText);
}

}  // namespace morvik
