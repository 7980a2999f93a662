#pragma once
// The byte form of the helper program's answer, which it writes on its
// descriptor (HelperRequest.h) and the library reads through a pipe:
//
//   "MORVANS2", then the outcome (int32, ReadingOutcome's kind):
//   Done: the task's result:
//     ListTree: the listing (TreeListing.h);
//     ReadValues: the reader's STAT (int32), the number of values (uint64),
//       the values (float32 each), first index fastest;
//     GroupDataSets: the number of records (uint32), then each record;
//   Stopped: the module's console lines (uint32 count, then each as a text),
//     the stop text and HDF4's reason, each text a uint32 length and its bytes;
//   OutOfMemory: the bytes the work asked for (uint64; 0: not known), the
//     bytes there were (uint64; UINT64_MAX: not known).
//
// Numbers are in the machine's order: both ends are of one build.
// No Qt here: the helper is built without it.

#include "filework/HelperRequest.h"
#include "filework/HelperTasks.h"
#include "filework/OpenedForReading.h"
#include "tree/TreeListing.h"

namespace morvik {

// Writes the outcome and, for Done, the request's result.
bool WriteHelperAnswer(const WriteBytes& write, const HelperRequest& request, const ReadingOutcome& outcome,
                       const HelperResult& result);

// What the bytes read from a helper were.
enum class AnswerRead {
    Whole,      // this build's answer, whole
    OtherForm,  // not this build's answer: nothing at all, or another beginning
    BrokenOff,  // this build's answer, cut short or not making sense past its beginning
};

// Reads what WriteHelperAnswer wrote, checking that it is whole and of this
// build. The values of ReadValues are read into an array made as the request
// says (MakeDataSetValues; whether it fits is asked before the helper is
// started): a number of values other than its size is no answer, and is
// refused before the array is made; so are more records than MaxTreeItems.
// Values cut short leave no array. Records, and a stop's lines, take memory
// as they come, not as their count says.
AnswerRead ReadHelperAnswer(const ReadBytes& read, const HelperRequest& request, ReadingOutcome& outcome,
                            HelperResult& result);

// The block the export writes the values of ReadValues through
// (FreeFormatBlockSize, RunTimeUnits.h), which the library takes beside
// them however they are read; 0 for the other tasks.
std::size_t ExportBlockBytes(const HelperRequest& request);

// The memory the library takes for the request, which the helper counts in
// its work's whole need: for ReadValues (a data set to export), its copy of
// the values and the export's block (ExportBlockBytes); the tree and a
// group's records are small beside them: 0. Both are taken whole once
// written, uncleared or not.
std::size_t LibraryBytes(const HelperRequest& request);

}  // namespace morvik
