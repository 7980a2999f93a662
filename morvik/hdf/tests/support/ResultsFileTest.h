#pragma once
// The fixture of the tests that write results files: a folder of the test's
// own, removed with everything in it at the end, and the paths of files in it.

#include <string>

#include <gtest/gtest.h>

#include "base/testsupport/ScratchDirectory.h"

namespace morvik::test {

class ResultsFileTest : public testing::Test {
protected:
    // The file of that name in the test's folder.
    std::string Path(const std::string& name = "results.hdf") const { return scratch_.File(name); }

    ScratchDirectory scratch_;
};

}  // namespace morvik::test
