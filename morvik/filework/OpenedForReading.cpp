/*
 * Runs one piece of work on a file opened for reading inside a FatalStopScope and turns how it
 * ended into a ReadingOutcome: Done after HDFCloseFile, Stopped with the FatalStop, or
 * OutOfMemory. On any caught failure the instance is abandoned, not closed.
 */
#include "filework/OpenedForReading.h"

#include "base/RunTime.h"
#include "filework/MemoryRoom.h"
#include "hdf/HDFFileInstance.h"

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

namespace morvik {

OpenedForReading::OpenedForReading(T_HDFOutput* instance) : instance_(instance) {
    GetHDFFileIDs(instance_, &fileId_, &sdId_);
}

ReadingOutcome WithFileOpenedForReading(std::string_view fileName,
                                        const std::function<void(const OpenedForReading& file)>& work) {
    ReadingOutcome outcome;
    T_HDFOutput* instance = nullptr;
    try {
        FatalStopScope recoverable;
        std::int32_t read = 0, status = 0;
        GetHDFAccessModes(&read);
        HDFOpenFile(instance, instance, fileName, read, &status);
        work(OpenedForReading(instance));
        HDFCloseFile(instance, &status);
        return outcome;
    } catch (const FatalStop& failure) {
        outcome.kind = ReadingOutcome::Kind::Stopped;
        outcome.stop = failure;
    } catch (const NotEnoughMemory& shortage) {
        outcome.kind = ReadingOutcome::Kind::OutOfMemory;
        outcome.bytesNeeded = shortage.Bytes();
        outcome.bytesFree = shortage.Free();
    } catch (const std::bad_alloc&) {
        // Any other allocation failure leaves bytesNeeded at 0, meaning not known.
        outcome.kind = ReadingOutcome::Kind::OutOfMemory;
    } catch (const std::length_error&) {
        // A container asked for more elements than it can ever hold.
        outcome.kind = ReadingOutcome::Kind::OutOfMemory;
    }
    // The next piece of work must open the file anew, not join a broken
    // instance.
    AbandonHDFObj(instance);
    return outcome;
}

}  // namespace morvik
