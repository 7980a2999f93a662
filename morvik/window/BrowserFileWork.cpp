#include "window/BrowserFileWork.h"

#include "filework/HelperAnswer.h"
#include "filework/HelperTasks.h"
#include "window/FileFailure.h"
#include "window/FileProbe.h"

namespace morvik {
namespace {

// The work done here, as the helper does it, with its outcome as the
// helper's verdict. The values read here are the library's own copy; the
// export's block comes beside them in this process.
ProbeResult WorkHere(const HelperRequest& request, HelperResult& result) {
    // Nothing of what a helper may have half answered.
    result = HelperResult{};
    return ProbeResultOf(RunHelperRequest(request, result, {.here = ExportBlockBytes(request)}));
}

}  // namespace

bool RunFileWork(const HelperRequest& request, QWidget* owner, HelperResult& result) {
    if (FileMissing(request.fileName)) {
        ShowMissingFile(owner, request.fileName);
        return false;
    }
    ProbeResult probe = ProbeFile(request, result);
    if (probe.verdict == ProbeVerdict::NoHelper) probe = WorkHere(request, result);
    switch (probe.verdict) {
        case ProbeVerdict::Answered:
            return true;
        case ProbeVerdict::Stopped:
            ShowFileFailure(owner, request.fileName, *probe.stop);
            return false;
        case ProbeVerdict::OutOfMemory:
            ShowOutOfMemory(owner, request.fileName, probe.bytesNeeded, probe.bytesFree);
            return false;
        case ProbeVerdict::Unusable:
            ShowHelperUnusable(owner, request.fileName, probe.program);
            return false;
        case ProbeVerdict::NotNow:
            ShowNotReadableNow(owner, request.fileName, probe.reason);
            return false;
        case ProbeVerdict::TimedOut:
            ShowReadingTimedOut(owner, request.fileName, probe.timeLimit);
            return false;
        case ProbeVerdict::Damaged:
        case ProbeVerdict::NoHelper:
            break;
    }
    ShowDamagedFile(owner, request.fileName);
    return false;
}

}  // namespace morvik
