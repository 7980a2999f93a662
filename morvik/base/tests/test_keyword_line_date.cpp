/*
 * Checks WriteDataLineDate by writing keyword and date pairs to a scratch file and comparing the
 * lines read back. Each line is a free-format record: a leading blank, the keyword trimmed and
 * padded, a colon, then year, month, day, hour, minute and second as whole numbers followed by
 * points. A 25-character keyword fills its field exactly. Seconds of 30.5 round to 31, and a
 * default T_Time prints asterisks in every field.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/KeywordLineWriters.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/ScratchDirectory.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using morvik::T_Time;
using morvik::test::Date;

// The unit number under which the scratch file is opened; every write and the close use it.
constexpr std::int32_t Unit = 8;

// The lines that WriteDataLineDate writes for each keyword and date.
std::vector<std::string> DateLines(const std::vector<std::pair<std::string, T_Time>>& entries) {
    // The scratch directory lives until the function returns, so the file is still there when it
    // is read back.
    morvik::test::ScratchDirectory scratch;
    const std::string path = scratch.File("dates.dat");
    EXPECT_EQ(morvik::OpenUnit(Unit, path, morvik::OpenStatus::New, morvik::OpenAction::Write),
              morvik::IoStat::Ok);
    for (const auto& [keyword, date] : entries) morvik::WriteDataLineDate(Unit, keyword, date);
    // The file is read only after CloseUnit, so every record written is complete in it.
    EXPECT_EQ(morvik::CloseUnit(Unit), morvik::IoStat::Ok);
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Free-format records: one blank first, so the colon of the short form is
// in column 26.
TEST(WriteDataLineDate, SixFieldsInFixedColumnsAsAFreeFormatRecord) {
    const std::string keyword25 = "A_KEYWORD_OF_25_CHARACTER";
    EXPECT_EQ(DateLines({
                  {"START", Date(2001, 1, 15, 12, 30, 0)},
                  {"  END  ", Date(2001, 12, 31, 23, 59, 59)},
                  {keyword25, Date(2001, 1, 15, 12, 30, 0)},
                  {"EARLY", Date(999, 6, 1)},  // left-adjusted
                  {"ROUNDED", Date(2001, 1, 15, 0, 0, 30.5f)},
                  {"UNSET", T_Time{}},
              }),
              (std::vector<std::string>{
                  " START                   : 2001.  1. 15. 12. 30.  0.",
                  " END                     : 2001. 12. 31. 23. 59. 59.",
                  " " + keyword25 + " : 2001.  1. 15. 12. 30.  0.",
                  " EARLY                   : 999.  6.  1.  0.  0.  0.",
                  " ROUNDED                 : 2001.  1. 15.  0.  0. 31.",
                  " UNSET                   : ***** *** *** *** *** ***",
              }));
}

}  // namespace
