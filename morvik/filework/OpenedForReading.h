#pragma once
// A results file opened for reading for the span of one piece of browser work
// (HelperTasks.h): the tree, the values of a data set to export, a group's
// data-set members.
//
// The file is opened by its whole name with read access, handed to the work
// and closed again, all inside one fatal-stop boundary (FatalStopScope): a
// fatal stop in the HDF module, which would end the process, instead
// abandons the instance and comes back as the outcome, with the module's
// lines and HDF4's reason; so does a lack of memory anywhere in the work.
// Each piece of work opens its own instance; nothing stays open between two
// of them.
//
// The helper program runs the browser's work inside this boundary; the
// library does so in its host's process only when the helper cannot be run.
// No Qt here: the helper is built without it.

#include "base/RunTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace morvik {

struct T_HDFOutput;

// The open file as the work sees it.
class OpenedForReading {
public:
    explicit OpenedForReading(T_HDFOutput* instance);

    // The module's instance: for routines that take it (locks, ready code,
    // current item, reader).
    T_HDFOutput* Instance() const { return instance_; }
    // The identifiers of its file and SD interface.
    std::int32_t FileID() const { return fileId_; }
    std::int32_t SDID() const { return sdId_; }

private:
    T_HDFOutput* instance_;
    std::int32_t fileId_ = 0;
    std::int32_t sdId_ = 0;
};

// What became of a piece of work on a file.
struct ReadingOutcome {
    enum class Kind {
        Done,         // all of it ran
        Stopped,      // the module stopped: `stop` says why
        OutOfMemory,  // memory ran out, or would have: `bytesNeeded` asked for (0: not known)
    };
    Kind kind = Kind::Done;
    std::optional<FatalStop> stop;
    std::size_t bytesNeeded = 0;
    std::optional<std::size_t> bytesFree;  // OutOfMemory: what there was, when known
};

// Opens fileName for reading, runs work(file) and closes the file.
ReadingOutcome WithFileOpenedForReading(std::string_view fileName,
                                        const std::function<void(const OpenedForReading& file)>& work);

}  // namespace morvik
