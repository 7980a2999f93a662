#pragma once
// The erase log "Selvane.log" in the data folder, where every property block
// that the read erases (one without a valid name) is kept: the log entry is
// written first, then the data file is rewritten without the block.
//
// The log starts with an empty line and "Tavro Selvane LOG"; each entry is
// an empty line, "This property block has been erased from file " + the
// data-file path, "Date: ... Time: ..." (the system's short formats), an
// empty line, the block's lines as they stood in the file, and an empty line.
// The log's own lines end with the log's line end; the block's lines keep
// every byte they had in the data file, each its own line end included.

#include "datafile/DataFileImage.h"

#include <string>

namespace selvane {

// Logs the lines of the block (by their place in the image, whatever their
// text) and rewrites the data file without them: every other line keeps its
// bytes, its line end included. Returns false (after a critical message) when
// the log or the data file could not be written, or when the log would be the
// data file itself; the data file is then left as it was.
bool ModuleDataHandler_WriteEraseLog(const DataFileImage& Image, const DataBlock& Erased);

}  // namespace selvane
