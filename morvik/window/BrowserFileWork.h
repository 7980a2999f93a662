#pragma once
// Every piece of the browser's work on a file the user picked - the tree, the
// values of a data set to export, the data sets of a group - goes through
// here: the library's helper program does it in a process of its own
// (FileProbe.h), so that the host's process makes no HDF4 call on the file.
// Only when the helper is not there is the work done here, inside the read
// boundary (OpenedForReading.h); a helper that is there but cannot be run or
// used, or no pipe or process for it now, reads nothing.
//
// A file that does not exist is reported without calling HDF4. Whatever the
// work comes to is shown here, in one place: the module's stop (its lines and
// HDF4's reason), a lack of memory, a helper that HDF4 ended, a helper
// stopped at its time limit, a helper that cannot be run, a file that cannot
// be read now.

#include "filework/HelperRequest.h"

class QWidget;

namespace morvik {

struct HelperResult;

// Does the request's work on its file into `result` (HelperTasks.h); true
// when it ran whole. Otherwise a message box owned by `owner` has said why,
// and nothing of the result is to be used.
bool RunFileWork(const HelperRequest& request, QWidget* owner, HelperResult& result);

}  // namespace morvik
