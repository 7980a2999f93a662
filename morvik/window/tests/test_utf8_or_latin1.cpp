// The one rule by which the browser shows a text from inside a file: UTF-8
// when its bytes are valid UTF-8, else Latin-1.

#include "window/Utf8OrLatin1.h"
#include "window/tests/support/FileTextCases.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8OrLatin1, ShowsEachTextAsItsBytesWereWritten) {
    for (const morvik::test::FileTextCase& c : morvik::test::FileTextCases())
        EXPECT_EQ(morvik::Utf8OrLatin1(c.bytes).toStdU16String(), c.shown.toStdU16String()) << c.label;
}

}  // namespace
