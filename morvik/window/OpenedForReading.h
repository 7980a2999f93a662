#pragma once
// A results file opened for reading for the span of one piece of browser work:
// the entry point's tree, the group case of the "Add to" commands, the
// export of a data set.
//
// The file is opened by its whole name with read access, handed to the work
// and closed again, all inside one fatal-stop boundary (FatalStopScope): a
// fatal stop in the HDF module, which would end the host's process, instead
// abandons the instance, shows the file failure box and is reported to the
// caller. Each piece of work opens its own instance; nothing stays open
// between two of them.
//
// Before the file is opened, the library's helper reads it in a process of
// its own (ProbedFiles.h), unless it has done so for the browser window the
// work is for; a file on which HDF4 fails is not opened here at all.

#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

namespace morvik {

class ProbedFiles;
struct T_HDFOutput;

// The open file as the work sees it.
class OpenedForReading {
public:
    // The module's instance: for routines that take it (locks, ready code,
    // current item, reader).
    T_HDFOutput* Instance() const { return instance_; }
    // The identifiers of its file and SD interface.
    std::int32_t FileID() const { return fileId_; }
    std::int32_t SDID() const { return sdId_; }

private:
    friend bool WithFileOpenedForReading(std::string_view, QWidget*,
                                         const std::function<void(const OpenedForReading&)>&, ProbedFiles*);
    explicit OpenedForReading(T_HDFOutput* instance);

    T_HDFOutput* instance_;
    std::int32_t fileId_ = 0;
    std::int32_t sdId_ = 0;
};

// Opens fileName for reading, runs work(file) and closes the file. Returns
// true when all of it ran. After a fatal stop anywhere in it the instance is
// abandoned, the file failure box is shown owned by `owner` (or by no window
// once `owner` is gone: the work may hand control to the host, which may
// delete it) and false is returned. A file the helper finds damaged is not
// opened: the damaged-file box is shown and false returned.
// The files already probed are those of `probed` when given, else those of
// the browser window `owner` is or lies in.
bool WithFileOpenedForReading(std::string_view fileName, QWidget* owner,
                              const std::function<void(const OpenedForReading& file)>& work,
                              ProbedFiles* probed = nullptr);

}  // namespace morvik
