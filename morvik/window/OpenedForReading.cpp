/*
 * Opens a results file for one piece of work inside a fatal-stop boundary. The helper probe runs
 * first. The file is then opened with read access, the work gets a view of the instance and its
 * file and SD identifiers, and the file is closed. A fatal stop abandons the instance and shows
 * the failure box instead.
 */
#include "window/OpenedForReading.h"

#include <QPointer>
#include <QWidget>

#include "base/RunTime.h"
#include "hdf/ModuleHDFOutput.h"
#include "window/FileFailure.h"
#include "window/ProbedFiles.h"

namespace morvik {

OpenedForReading::OpenedForReading(T_HDFOutput* instance) : instance_(instance) {
    // The identifiers are fetched once, when the view is made, and the work reads them through
    // FileID and SDID.
    GetHDFFileIDs(instance_, &fileId_, &sdId_);
}

bool WithFileOpenedForReading(std::string_view fileName, QWidget* owner,
                              const std::function<void(const OpenedForReading& file)>& work,
                              ProbedFiles* probed) {
    // Without a given memory, the one of the window `owner` is or lies in is used. A false probe
    // means the damaged-file box has already been shown.
    if (!ProbeBeforeReading(fileName, owner, probed ? probed : ProbedFiles::Of(owner))) return false;
    // A QPointer, because the work may hand control to the host, which may delete the owner; the
    // failure box then has no owner.
    const QPointer<QWidget> failureOwner = owner;
    T_HDFOutput* instance = nullptr;
    try {
        FatalStopScope recoverable;
        std::int32_t read = 0, status = 0;
        GetHDFAccessModes(&read);
        HDFOpenFile(instance, instance, fileName, read, &status);
        work(OpenedForReading(instance));
        HDFCloseFile(instance, &status);
        return true;
    } catch (const FatalStop& failure) {
        // The next piece of work must open the file anew, not join a broken
        // instance.
        AbandonHDFObj(instance);
        ShowFileFailure(failureOwner, fileName, failure);
        return false;
    }
}

}  // namespace morvik
