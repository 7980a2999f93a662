#pragma once
// "Re-read the file": the windows that show the data file (the main window,
// the property editor, the global options and time-series windows) read it
// when they load and before they check it. Each read erases at most one block
// without a valid name, so the read is repeated until it reports a clean
// file. When a read makes no progress (the erased block could not be written
// away, so the same image comes back), the loop stops instead of repeating the
// same message for ever.

namespace selvane {

void ReReadDataFile();

}  // namespace selvane
