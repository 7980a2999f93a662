#include "window/TextExport.h"

#include "base/FixedText.h"
#include "base/KeywordLineWriters.h"
#include "base/RunTimeUnits.h"
#include "base/UnitsManager.h"
#include "filework/DataSetValues.h"
#include "filework/HelperTasks.h"
#include "window/BrowserFileWork.h"

#include <filesystem>
#include <system_error>
#include <variant>

namespace morvik {
namespace {

constexpr std::size_t CStringLength = 128;

// The export file on its unit: given back on every path; closed and removed
// unless Keep succeeds.
class ExportUnit {
public:
    explicit ExportUnit(std::string_view fileName) : fileName_(fileName) {
        std::int32_t status = 0;
        UnitsManager(unit_, 1, &status);
        openStatus_ = OpenUnit(unit_, fileName_, OpenStatus::Unknown, OpenAction::Write);
    }
    ~ExportUnit() {
        if (open()) Discard();
    }
    ExportUnit(const ExportUnit&) = delete;
    ExportUnit& operator=(const ExportUnit&) = delete;

    bool open() const { return openStatus_ == IoStat::Ok && !closed_; }
    int openStatus() const { return openStatus_; }
    std::int32_t unit() const { return unit_; }

    // Writes what is buffered and closes the unit; on failure the file is
    // removed and the reason returned.
    bool Keep(std::string& reason) {
        const int flushed = FlushUnit(unit_);
        if (flushed != IoStat::Ok) {
            reason = IoStatText(flushed);
            Discard();
            return false;
        }
        std::int32_t status = 0;
        closed_ = true;
        UnitsManager(unit_, 0, &status);
        if (status == 0) return true;
        reason = IoStatText(IoStat::SystemError);
        RemovePartialFile();
        return false;
    }

    // Closes the unit and removes the partial file.
    void Discard() {
        closed_ = true;
        CloseUnit(unit_);
        RemovePartialFile();
    }

private:
    // A regular file is removed; one reached through a link is emptied
    // (the link stays); a device or pipe is left alone.
    void RemovePartialFile() const {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path path(std::string(TrimRight(fileName_)));
        if (fs::symlink_status(path, error).type() == fs::file_type::regular) {
            fs::remove(path, error);
        } else if (fs::status(path, error).type() == fs::file_type::regular) {
            fs::resize_file(path, 0, error);
        }
    }

    std::string fileName_;
    std::int32_t unit_ = 0;
    int openStatus_ = IoStat::NotConnected;
    bool closed_ = false;
};

// Writes every value in the export's order, in bulk; false at the first
// failed write. The arrays are indexed from 1 with the first index fastest in
// memory.
bool WriteValues(std::int32_t unit, const DataSetValues& values, bool slice, std::int32_t layer) {
    FreeFormatRecords records(unit);
    if (const auto* a = std::get_if<Values1D>(&values)) {
        for (const float value : a->Elements())
            if (!records.Write(value)) return false;
    } else if (const auto* b = std::get_if<Values2D>(&values)) {
        // A(i, j), i outer, j inner.
        const std::size_t ni = b->Extent(0), nj = b->Extent(1);
        const float* data = b->data();
        for (std::size_t i = 0; i < ni; ++i)
            for (std::size_t j = 0; j < nj; ++j)
                if (!records.Write(data[i + j * ni])) return false;
    } else if (const auto* c = std::get_if<Values3D>(&values)) {
        // A(i, j, k), i outer, then j, k inner; a slice keeps k = layer.
        const std::size_t ni = c->Extent(0), nj = c->Extent(1), nk = c->Extent(2);
        const std::size_t firstK = slice ? static_cast<std::size_t>(layer - 1) : 0;
        const std::size_t endK = slice ? firstK + 1 : nk;
        const float* data = c->data();
        for (std::size_t i = 0; i < ni; ++i)
            for (std::size_t j = 0; j < nj; ++j)
                for (std::size_t k = firstK; k < endK; ++k)
                    if (!records.Write(data[i + (j + k * nj) * ni])) return false;
    }
    return records.Flush() == IoStat::Ok;
}

void WriteExportFile(std::int32_t unit, const T_HDFItem& item, std::string_view hdfFileName,
                     const DataSetValues& values, bool slice, std::int32_t layer, bool& written) {
    std::string fileName(hdfFileName);
    std::string itemName(FieldText(item.ItemName));
    WriteDataLineString(unit, "FILE_NAME", fileName);
    WriteDataLineString(unit, "ITEM_NAME", itemName);
    WriteDataLineInteger(unit, "REF_NUM", item.RefNum);
    WriteDataLineInteger(unit, "RANK", item.Rank);
    switch (item.Rank) {
        case 3:
            WriteDataLineInteger(unit, "SIZE_I", item.Dims[1]);
            WriteDataLineInteger(unit, "SIZE_J", item.Dims[2]);
            if (slice) {
                WriteDataLineInteger(unit, "SIZE_K", 1);
                WriteDataLineInteger(unit, "LAYER", layer);
            } else {
                WriteDataLineInteger(unit, "SIZE_K", item.Dims[0]);
            }
            break;
        case 2:
            WriteDataLineInteger(unit, "SIZE_I", item.Dims[0]);
            WriteDataLineInteger(unit, "SIZE_J", item.Dims[1]);
            break;
        case 1:
            WriteDataLineInteger(unit, "SIZE_I", item.Dims[0]);
            break;
        default:
            written = true;
            return;
    }
    WriteDataLineBlock(unit, "<BeginData>");
    written = WriteValues(unit, values, slice, layer);
    if (written) WriteDataLineBlock(unit, "<EndData>");
}

}  // namespace

void ExportDataSet(const T_HDFItem& item, std::string_view HDFFileName, std::string_view ExportFileName,
                   Logical32 Slice, std::int32_t Layer, std::int32_t& STAT, QWidget* owner,
                   std::string* failure) {
    const bool slice = IsTrue(Slice) && item.Rank == 3;
    if (slice && (Layer < 1 || Layer > item.Dims[0])) {
        STAT = ExportStatus::LayerOutOfRange;
        return;
    }
    if (IsSameFile(HDFFileName, ExportFileName)) {
        if (failure) *failure = "the export file is the HDF file the data set is read from";
        STAT = ExportStatus::IsTheHDFFile;
        return;
    }

    // Everything is read, by the library's helper, before the export file is
    // touched: a helper that dies on the way leaves no file behind.
    HelperResult read;
    if (!RunFileWork(ReadValuesRequest(std::string(HDFFileName), item), owner, read)) {
        STAT = ExportStatus::ReadFailed;
        return;
    }
    if (read.readStatus != 0) {
        STAT = read.readStatus;
        return;
    }
    const DataSetValues& values = read.values;

    ExportUnit exportFile(ExportFileName);
    if (!exportFile.open()) {
        if (failure) *failure = IoStatText(exportFile.openStatus());
        STAT = ExportStatus::NotWritten;
        return;
    }
    bool written = false;
    WriteExportFile(exportFile.unit(), item, TrimRight(HDFFileName), values, slice, Layer, written);
    std::string reason;
    if (!written) {
        reason = IoStatText(IoStat::SystemError);
        exportFile.Discard();
    } else if (exportFile.Keep(reason)) {
        STAT = ExportStatus::Exported;
        return;
    }
    if (failure) *failure = reason;
    STAT = ExportStatus::NotWritten;
}

bool IsSameFile(std::string_view fileName, std::string_view otherName) {
    namespace fs = std::filesystem;
    std::error_code error;
    const bool same = fs::equivalent(fs::path(std::string(TrimRight(fileName))),
                                     fs::path(std::string(TrimRight(otherName))), error);
    return same && !error;
}

std::string ConvertCString(std::string_view buffer) {
    const std::size_t end = buffer.find('\0');
    if (end == std::string_view::npos) return std::string(CStringLength, ' ');
    std::string text(buffer.substr(0, end));
    if (text.size() < CStringLength) text.resize(CStringLength, ' ');
    return text;
}

}  // namespace morvik
