/*
 * Writes the helper's answer on one side and reads it back on the other: a fixed beginning, the
 * outcome kind as an int32, then a body chosen by that kind. Each writer here (WriteHelperAnswer,
 * WriteResult, WriteStop) has a reader (ReadHelperAnswer, ReadResult, ReadStop) that must take the
 * same fields in the same order. A Done body's layout is picked by the request, not by the bytes,
 * so the reader must be given the same request the helper was run with. Counts read from the
 * stream are bounded before any memory is taken for them. ExportBlockBytes and LibraryBytes size
 * what the library holds for a request.
 */
#include "filework/HelperAnswer.h"

#include "base/RunTimeUnits.h"
#include "filework/DataSetValues.h"
#include "filework/MemoryRoom.h"
#include "tree/TreeLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace morvik {
namespace {

// The stream begins with these bytes; a changed layout changes them, so
// that a library never reads a helper of another build.
constexpr char Magic[8] = {'M', 'O', 'R', 'V', 'A', 'N', 'S', '2'};

// An unknown number of free bytes.
constexpr std::uint64_t NotKnown = std::numeric_limits<std::uint64_t>::max();

// The most console lines a stop may carry.
constexpr std::uint32_t MaxStopLines = 1 << 12;

// Writes the line count, that many lines, then the stop text and the library reason. The count is
// capped at MaxStopLines because ReadStop refuses a larger one. For example, 5000 lines give a
// count of 4096, and the loop starts at index 904.
bool WriteStop(const WriteBytes& write, const FatalStop& stop) {
    const std::vector<std::string>& lines = stop.ConsoleLines();
    const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(lines.size(), MaxStopLines));
    if (!WriteValue(write, count)) return false;
    // The last lines hold the stop text: keep those when there are too many.
    for (std::size_t i = lines.size() - count; i < lines.size(); ++i)
        if (!WriteText(write, lines[i])) return false;
    return WriteText(write, stop.StopText()) && WriteText(write, stop.LibraryReason());
}

// The stop is built only once all three parts have been read, so a stop cut short leaves `stop` as
// it was and the caller sees false.
bool ReadStop(const ReadBytes& read, std::optional<FatalStop>& stop) {
    std::uint32_t count = 0;
    if (!ReadValue(read, count) || count > MaxStopLines) return false;
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < count; ++i)
        if (!ReadText(read, lines.emplace_back())) return false;
    std::string stopText, reason;
    if (!ReadText(read, stopText) || !ReadText(read, reason)) return false;
    stop.emplace(std::move(lines), std::move(stopText), std::move(reason));
    return true;
}

// Only the member that belongs to the request's task is written; the other members of the result
// are ignored. A task value outside the enum writes nothing and gives false.
bool WriteResult(const WriteBytes& write, const HelperRequest& request, const HelperResult& result) {
    switch (request.task) {
        case HelperTask::ListTree:
            return WriteTreeListing(write, result.listing);
        case HelperTask::ReadValues: {
            // When there is no array (a rank other than 1, 2 or 3), this writes a count of 0 and
            // no bytes. ReadResult accepts that only because ValueCount is also 0 for such a rank.
            const std::span<const float> values = ValuesOf(result.values);
            return WriteValue(write, result.readStatus) &&
                   WriteValue(write, static_cast<std::uint64_t>(values.size())) &&
                   write(values.data(), values.size_bytes());
        }
        case HelperTask::GroupDataSets: {
            if (!WriteValue(write, static_cast<std::uint32_t>(result.records.size()))) return false;
            for (const T_HDFItem& record : result.records)
                if (!write(&record, sizeof record)) return false;
            return true;
        }
    }
    return false;
}

bool ReadResult(const ReadBytes& read, const HelperRequest& request, HelperResult& result) {
    switch (request.task) {
        case HelperTask::ListTree:
            return ReadTreeListing(read, result.listing);
        case HelperTask::ReadValues: {
            std::uint64_t count = 0;
            if (!ReadValue(read, result.readStatus) || !ReadValue(read, count)) return false;
            // A count other than the request's is no answer: no room is
            // taken for it.
            if (count != ValueCount(request.rank, request.dims)) return false;
            // The array the values go into, as the request makes it: this
            // process's own copy, filled whole by the read or dropped.
            result.values = MakeDataSetValues(request.rank, request.dims, FirstValues::Unset);
            const std::span<float> values = ValuesOf(result.values);
            if (read(values.data(), values.size_bytes())) return true;
            // Resetting to monostate means a partly filled array is never handed to the caller.
            result.values = {};
            return false;
        }
        case HelperTask::GroupDataSets: {
            std::uint32_t count = 0;
            // This is the same bound that ReadGroupDataSets keeps in the helper, so a larger count
            // cannot be an answer of this build.
            if (!ReadValue(read, count) || count > MaxTreeItems) return false;
            // Cleared first, so records from any earlier use of the result do not mix with these.
            result.records.clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                T_HDFItem record;
                if (!read(&record, sizeof record)) return false;
                result.records.push_back(record);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

bool WriteHelperAnswer(const WriteBytes& write, const HelperRequest& request, const ReadingOutcome& outcome,
                       const HelperResult& result) {
    if (!write(Magic, sizeof Magic) || !WriteValue(write, static_cast<std::int32_t>(outcome.kind)))
        return false;
    switch (outcome.kind) {
        case ReadingOutcome::Kind::Done:
            return WriteResult(write, request, result);
        case ReadingOutcome::Kind::Stopped:
            // A Stopped outcome that carries no stop writes only the beginning and the kind, and
            // reports failure.
            return outcome.stop && WriteStop(write, *outcome.stop);
        case ReadingOutcome::Kind::OutOfMemory:
            return WriteValue(write, static_cast<std::uint64_t>(outcome.bytesNeeded)) &&
                   WriteValue(write,
                              outcome.bytesFree ? static_cast<std::uint64_t>(*outcome.bytesFree) : NotKnown);
    }
    return false;
}

// OtherForm means only that the first eight bytes are missing or differ. Anything wrong after
// them, including an unknown kind, gives BrokenOff.
AnswerRead ReadHelperAnswer(const ReadBytes& read, const HelperRequest& request, ReadingOutcome& outcome,
                            HelperResult& result) {
    char magic[sizeof Magic];
    if (!read(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof Magic) != 0)
        return AnswerRead::OtherForm;
    std::int32_t kind = 0;
    if (!ReadValue(read, kind)) return AnswerRead::BrokenOff;
    bool whole = false;
    switch (kind) {
        case static_cast<std::int32_t>(ReadingOutcome::Kind::Done):
            // For Done and Stopped the kind is set before the body is read. OutOfMemory below sets
            // it only after both of its numbers are in.
            outcome.kind = ReadingOutcome::Kind::Done;
            whole = ReadResult(read, request, result);
            break;
        case static_cast<std::int32_t>(ReadingOutcome::Kind::Stopped):
            outcome.kind = ReadingOutcome::Kind::Stopped;
            whole = ReadStop(read, outcome.stop);
            break;
        case static_cast<std::int32_t>(ReadingOutcome::Kind::OutOfMemory): {
            std::uint64_t bytes = 0, free = 0;
            if (!ReadValue(read, bytes) || !ReadValue(read, free)) break;
            outcome.kind = ReadingOutcome::Kind::OutOfMemory;
            outcome.bytesNeeded = static_cast<std::size_t>(bytes);
            // When the number is NotKnown, bytesFree is left untouched.
            if (free != NotKnown) outcome.bytesFree = static_cast<std::size_t>(free);
            whole = true;
            break;
        }
        default:
            break;
    }
    return whole ? AnswerRead::Whole : AnswerRead::BrokenOff;
}

std::size_t ExportBlockBytes(const HelperRequest& request) {
    // The export block is counted only for ReadValues; the other tasks add nothing.
    return request.task == HelperTask::ReadValues ? FreeFormatBlockSize : 0;
}

std::size_t LibraryBytes(const HelperRequest& request) {
    if (request.task != HelperTask::ReadValues) return 0;
    // SizeProduct and SizeSum saturate at SIZE_MAX on overflow, so an impossible declared size
    // becomes a need that no memory check can meet. For example, rank 1 with extent 1000 gives
    // 4000 bytes plus FreeFormatBlockSize.
    return SizeSum(SizeProduct(ValueCount(request.rank, request.dims), sizeof(float)),
                   ExportBlockBytes(request));
}

}  // namespace morvik
