#pragma once
// The text export of one data set: a keyword text file that the modelling
// system's tools read, with the header lines FILE_NAME, ITEM_NAME, REF_NUM,
// RANK, SIZE_I, SIZE_J, SIZE_K and LAYER (as the rank asks), then the values
// between "<BeginData>" and "<EndData>", one free-format real per line:
//   rank 1: A(i), i = 1..Dims(1);
//   rank 2: A(Dims(1), Dims(2)), i outer, j inner;
//   rank 3: A(Dims(2), Dims(3), Dims(1)), i outer, then j, k inner; a slice
//           writes A(i, j, Layer) only, i outer, j inner.
// A data set of another rank gets the four first header lines only.
//
// The data set is read whole, by the library's helper program in a process of
// its own (BrowserFileWork.h), before the export file is touched: a file or
// data set that cannot be read, or does not fit in memory, shows the file
// failure box and leaves the export file alone.
// The values are written in bulk (FreeFormatRecords, RunTimeUnits.h): beside
// the array, the export holds one block of FreeFormatBlockSize bytes, never
// the whole text; the memory check counts both, whichever process reads the
// values (ExportBlockBytes, HelperAnswer.h). An export file that cannot be
// written is closed and removed at the first failed write, never left
// half-written; its unit is always given back. The HDF file itself (by any
// name or link) is never taken as the export file: the export would replace
// the results with the text of one data set.

#include <cstdint>
#include <string>
#include <string_view>

#include "HDFItem.h"
#include "base/InstanceProtocol.h"

class QWidget;

namespace morvik {

// ExportDataSet's STAT besides 0 (and a ready code of the HDF instance).
namespace ExportStatus {
inline constexpr std::int32_t Exported = 0;
inline constexpr std::int32_t ReadFailed = 20;       // the file failure box has been shown (memory too)
inline constexpr std::int32_t LayerOutOfRange = 21;  // a slice layer outside 1..Dims(1)
inline constexpr std::int32_t NotWritten = 22;       // the export file could not be created or written
inline constexpr std::int32_t IsTheHDFFile = 23;     // the export file is the HDF file read from
}  // namespace ExportStatus

// Exports the data set `item` of the HDF file HDFFileName (its whole name) to
// ExportFileName (created, or replaced from its start). With Slice (bit 0) a
// three-dimensional data set gives its layer Layer only. STAT: 0, or an
// ExportStatus code; for NotWritten, `failure` (when given) receives the
// reason. The file failure box is owned by `owner`.
void ExportDataSet(const T_HDFItem& item, std::string_view HDFFileName, std::string_view ExportFileName,
                   Logical32 Slice, std::int32_t Layer, std::int32_t& STAT, QWidget* owner = nullptr,
                   std::string* failure = nullptr);

// True when both names reach one existing file (the same name, another path
// to it, a link to it, or a hard link).
bool IsSameFile(std::string_view fileName, std::string_view otherName);

// The characters of a buffer before its first terminator, blank-padded to 128
// characters (a longer text is kept whole); a buffer without a terminator
// gives 128 blanks.
std::string ConvertCString(std::string_view buffer);

}  // namespace morvik
