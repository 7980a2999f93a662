#include "hdf/HDFReferenceCount.h"

#include <optional>

#include "hdf/HDF4Calls.h"
#include "hdf/HDF4Handles.h"

namespace morvik {

namespace {

static_assert(HDFReferenceMargin >= 0 && HDFReferenceLimit <= hdf4::MaxReferenceNumber);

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

void CountReferencesAtOpening(T_ReferenceCount& Count, std::int32_t FileID, std::int32_t SDID) {
    Count.Kept = true;
    Count.Held = hdf4::HighestReference(FileID, hdf4::Unchecked);
    Count.Description = DescriptionReferences(SDID);
}

}  // namespace morvik
