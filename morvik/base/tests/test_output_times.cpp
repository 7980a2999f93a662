/*
 * Tests ReadOutputTimes, which turns the values of an OUTPUT_TIME keyword into a list of output
 * instants between Begin and End. The values are optional offsets in seconds from Begin, and the
 * last one is the interval that repeats from the last offset. The fixture loads a one-line keyword
 * file, calls the reader into a List and discards what it writes to the console. Each case then
 * compares the instants as text, together with the on flag, the count, the status and the new
 * error-log text. The last test reads a marked block and calls the reader with the write lock and
 * the read lock set.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/OutputTimes.h"
#include "base/testsupport/KeywordFileSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using morvik::T_Time;
using morvik::test::Lines;

const T_Time Begin = morvik::test::Date(2000, 1, 1);
// An hourly interval from offset 0 therefore gives eleven instants, 0 to 36000 s.
const T_Time End = morvik::test::Date(2000, 1, 1, 10);  // ten hours: 36000 s

// The expected text of one error-log entry: the message after two fixed fields, closed by a period
// and a newline.
std::string ErrorLine(const std::string& text) { return "UNKNOW     UNKNOW     " + text + ".\n"; }

class OutputTimes : public morvik::test::KeywordFileTest {
protected:
    // The outputs of one call. The -1 defaults and the three-element times let a case see whether
    // the call wrote each output.
    struct List {
        std::vector<T_Time> times;
        bool on = true;
        std::int32_t number = -1;
        std::int32_t status = -1;
    };

    // Each call first disposes of the previous file, so every case reads only its own values.
    List Read(const std::string& values, std::int32_t searchType = 1) {
        if (data_) {
            std::int32_t status = 0;
            morvik::KillEnterData(data_, &status);
        }
        // An empty values string loads a file with an unrelated keyword only, so OUTPUT_TIME is
        // absent.
        Load(values.empty() ? "OTHER : 1\n" : "OUTPUT_TIME : " + values + "\n");
        List list;
        list.times.resize(3);                // replaced whatever it held
        testing::internal::CaptureStdout();  // ReportError writes to the console too
        morvik::ReadOutputTimes(data_, Begin, End, "OUTPUT_TIME", searchType, list.times, list.on,
                                &list.number, &list.status);
        testing::internal::GetCapturedStdout();
        return list;
    }
};

// The instants at these seconds after Begin.
std::vector<std::string> At(const std::vector<float>& seconds) {
    std::vector<std::string> times;
    for (float s : seconds) times.push_back(morvik::test::Text(Begin + s));
    return times;
}

std::vector<std::string> Texts(const std::vector<T_Time>& times) {
    std::vector<std::string> texts;
    for (const T_Time& t : times) texts.push_back(morvik::test::Text(t));
    return texts;
}

// Instants come from the offsets, then from adding the interval to the last offset, and a value
// past End is replaced by End. For "0 600 1800 3600": 0, 600, 1800, then 5400 and every hour up to
// 34200. The next value, 37800, passes 36000, so the list ends with End.
TEST_F(OutputTimes, ListsFromOffsetsAndInterval) {
    struct Case {
        std::string values;
        std::vector<float> seconds;  // empty: output off
        std::string errorLog;
    };
    const std::vector<Case> cases = {
        {"0 3600", {0, 3600, 7200, 10800, 14400, 18000, 21600, 25200, 28800, 32400, 36000}, ""},
        {"0 7000", {0, 7000, 14000, 21000, 28000, 35000, 36000}, ""},  // the last clamped to the end
        {"3600", {0, 3600, 7200, 10800, 14400, 18000, 21600, 25200, 28800, 32400, 36000}, ""},
        {"0 600 1800 3600",
         {0, 600, 1800, 5400, 9000, 12600, 16200, 19800, 23400, 27000, 30600, 34200, 36000},
         ""},
        // An offset beyond the end time keeps its instant, and no instant
        // follows it, however far beyond it lies: the list never goes back.
        {"0 50000 3600", {0, 50000}, ErrorLine("OutPutTimeInternal - EnterData - ERR03")},
        {"40000 3600", {40000}, ErrorLine("OutPutTimeInternal - EnterData - ERR03")},
        {"0 39000 3600", {0, 39000}, ErrorLine("OutPutTimeInternal - EnterData - ERR03")},
        {"0 36000 3600", {0, 36000, 36000}, ""},  // the last offset at the end: the end time follows
        {"0", {}, ""},
        {"-5", {}, ""},
        {"", {}, ""},  // no such keyword
        {"0 x", {}, ErrorLine("OutPutTimeInternal - EnterData - ERR02")},
        {"0 0",
         {},
         ErrorLine(
             "OutPutTimeInternal - EnterData - ERR08 - keyword OUTPUT_TIME: the output interval must be "
             "positive and every value a finite number")},
        {"600 -3600",
         {},
         ErrorLine(
             "OutPutTimeInternal - EnterData - ERR08 - keyword OUTPUT_TIME: the output interval must be "
             "positive and every value a finite number")},
        {"NaN 3600",
         {},
         ErrorLine(
             "OutPutTimeInternal - EnterData - ERR08 - keyword OUTPUT_TIME: the output interval must be "
             "positive and every value a finite number")},
        {"Infinity",
         {},
         ErrorLine(
             "OutPutTimeInternal - EnterData - ERR08 - keyword OUTPUT_TIME: the output interval must be "
             "positive and every value a finite number")},
        {"0 0.0001", {}, ErrorLine("OutPutTimeInternal - EnterData - ERR04")},  // 360 million instants
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        // Only the log text added by this read is compared, so entries from earlier cases do not
        // count.
        const std::size_t logged = ErrorLog().size();
        const List list = Read(c.values);
        // Rejected values also leave status 0. Their errors reach the error log, and the output is
        // turned off.
        EXPECT_EQ(list.status, 0);
        EXPECT_EQ(list.on, !c.seconds.empty());
        EXPECT_EQ(list.number, static_cast<std::int32_t>(c.seconds.size()));
        EXPECT_EQ(Texts(list.times), At(c.seconds));
        EXPECT_EQ(ErrorLog().substr(logged), c.errorLog);
    }
}

TEST_F(OutputTimes, TakesTheFirst240Values) {
    std::string values;
    for (int i = 0; i < 239; ++i) values += std::to_string(i) + " ";
    values += "3600 999999";  // the interval is value 240; value 241 is left out
    // 239 offsets, then 3838 + 3600k s for k = 0 to 8 (the last being 32638), then 36238 clamped
    // to End, make 239 + 9 + 1 = 249.
    const List list = Read(values);
    EXPECT_TRUE(list.on);
    ASSERT_EQ(list.number, 249);  // offsets 0 to 238 s, then 3838 s and every hour to the end
    EXPECT_TIME_EQ(list.times[238], Begin + 238.0f);
    EXPECT_TIME_EQ(list.times[239], Begin + 3838.0f);
    EXPECT_TIME_EQ(list.times[248], End);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OutputTimes, ReadsTheBlockScopeAndReportsOtherStates) {
    Load(Lines({"OUTPUT_TIME : 0 7200", "<begin>", "OUTPUT_TIME : 0 18000", "<end>"}));
    data_->BlockBegin = 2;
    data_->BlockEnd = 4;
    std::vector<T_Time> times;
    bool on = false;
    std::int32_t status = -1;
    // No count pointer is passed; the call accepts null there.
    morvik::ReadOutputTimes(data_, Begin, End, "OUTPUT_TIME", 2, times, on, nullptr, &status);
    EXPECT_EQ(Texts(times), At({0, 18000, 36000}));

    // With the write lock flag set, the call returns status 8 and leaves every output as the
    // previous call left it.
    data_->WriteLockFlag = morvik::LogicalTrue;
    morvik::ReadOutputTimes(data_, Begin, End, "OUTPUT_TIME", 1, times, on, nullptr, &status);
    EXPECT_EQ(status, 8);
    EXPECT_EQ(times.size(), 3u);  // left alone
    EXPECT_TRUE(on);
    data_->WriteLockFlag = morvik::LogicalFalse;

    // With a reader already inside, the call still reads. Search type 1 finds the first
    // OUTPUT_TIME, "0 7200": 0, 7200, 14400, 21600, 28800 and 36000 make six instants. Readers is
    // back at 1 afterwards, so the call releases only its own read.
    morvik::Read_Lock_EnterData(data_);  // a reader already inside
    morvik::ReadOutputTimes(data_, Begin, End, "OUTPUT_TIME", 1, times, on, nullptr, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(times.size(), 6u);
    EXPECT_EQ(data_->Readers, 1);
    morvik::Read_Unlock_EnterData(data_);
}

}  // namespace
