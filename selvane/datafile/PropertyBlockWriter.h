#pragma once
// Turns the three current records of ModuleProperty into the text of one
// property block and puts it in the data file in place of the old block of
// that name (the new block goes to the end of the file).
//
// The lines come in a fixed order, each 'KEYWORD' padded to 25 characters,
// ": " and the value; switches "1"/"0", numbers in the short decimal form
// (DT_INTERVAL with its zero before the point), texts trimmed of blanks.
// Only current keywords are written, never the older ones the reader accepts.

#include "datafile/PropertyRecords.h"

#include <string>
#include <vector>

namespace selvane {

// The block's lines, "<beginproperty>" to "<endproperty>" (at most 53).
// The method word comes from the last set method flag (CONSTANT, BOXES,
// LAYERS, FILE), the method's lines from the first; no flag, no word and no
// lines.
std::vector<std::string> BuildPropertyBlockLines(const PropertyRecord& Property,
                                                 const AdvectionDiffusionRecord& AdvectionDiffusion,
                                                 const FreeVerticalMovementRecord& FreeVerticalMovement);

// Builds the block from the current records and hands it to
// ModuleDataHandler_ReplacePropertyBlock under the property's name, which
// rewrites the file and reads it again. Changes no record. False when the file
// could not be written.
bool ModuleProperty_WritePropertyBlock();

}  // namespace selvane
