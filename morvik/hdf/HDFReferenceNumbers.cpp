#include "hdf/HDFReferenceNumbers.h"

#include <string>

#include "base/RunTime.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDFFileInstance.h"

namespace morvik {

std::int64_t HDFReferencesAtClose(const T_HDFOutput& Obj) { return ReferencesAtClose(Obj.References); }

void CountDataSet(T_HDFOutput& Obj, std::int32_t Rank, std::int32_t Attributes) {
    Obj.References.Made += HDFDataSetReferences(Rank, Attributes);
    Obj.References.DataSetWritten = true;
}

void CountObjects(T_HDFOutput& Obj, std::int64_t Numbers) { Obj.References.Made += Numbers; }

hdf4::Group AttachNewGroup(T_HDFOutput& Obj) {
    CountObjects(Obj, HDFGroupReferences);
    return hdf4::Group::Attach(Obj.FileID, -1, "w", hdf4::Unchecked);
}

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
