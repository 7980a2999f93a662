// The keyword-line writers' lines read back through the keyword reader: the
// reals at the ends of the single-precision range, in the writers' 10- and
// 15-character slots, each read without error and within the rounding of the
// text its slot holds.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnterDataLookups.h"
#include "base/KeywordLineWriters.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/KeywordFileSupport.h"

namespace {

using morvik::GetData;

constexpr std::int32_t Unit = 8;
const std::string LongKeyword = "A_KEYWORD_OF_MORE_THAN_25_CHARACTERS";

// Both signs of the largest, the smallest normal and the smallest subnormal
// floats and of their neighbours, and of values that a slot rounds up.
std::vector<float> Extremes() {
    using Limits = std::numeric_limits<float>;
    const float magnitudes[] = {Limits::max(),
                                std::nextafter(Limits::max(), 0.0f),
                                3.4027888E+38f,
                                3.40275E+38f,
                                9.99996E+37f,
                                Limits::min(),
                                std::nextafter(Limits::min(), 1.0f),
                                Limits::denorm_min(),
                                3 * Limits::denorm_min(),
                                9.99996E-39f,
                                999999.6f,
                                9999999.6f};
    std::vector<float> values;
    for (const float magnitude : magnitudes) {
        values.push_back(magnitude);
        values.push_back(-magnitude);
    }
    return values;
}

// The value texts of a keyword line (after its colon), one per number.
std::vector<std::string> ValueTexts(const std::string& line) {
    std::istringstream words(line.substr(line.find(':') + 1));
    std::vector<std::string> texts;
    for (std::string word; words >> word;) texts.push_back(word);
    return texts;
}

// One unit in the last digit of a number's text: 1.235E-38 gives 1E-41,
// 0.000 gives 0.001, 1000000. gives 1.
double LastDigitUnit(const std::string& text) {
    const std::size_t e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const int decimals = static_cast<int>(mantissa.size() - mantissa.find('.') - 1);
    return std::pow(10.0, exponent - decimals);
}

// The value read back is the value, or lies within one unit of the last
// digit that its slot kept (plus the float's own rounding of the text).
void ExpectWithinItsRounding(float value, float back, const std::string& text) {
    SCOPED_TRACE(testing::Message() << value << " written " << text << " read " << back);
    if (back == value) return;
    const double slack =
        LastDigitUnit(text) + std::fabs(static_cast<double>(value)) * std::numeric_limits<float>::epsilon();
    EXPECT_LE(std::fabs(static_cast<double>(back) - static_cast<double>(value)), slack);
}

class KeywordLineRoundTrip : public morvik::test::KeywordFileTest {
protected:
    // Writes the lines with the writers into a keyword file, loads it, and
    // keeps its lines by keyword.
    void WriteAndLoad(const std::function<void()>& writers) {
        ASSERT_EQ(morvik::OpenUnit(Unit, "written.dat", morvik::OpenStatus::New, morvik::OpenAction::Write),
                  morvik::IoStat::Ok);
        writers();
        ASSERT_EQ(morvik::CloseUnit(Unit), morvik::IoStat::Ok);
        std::int32_t status = -1;
        morvik::ConstructEnterData1("written.dat", data_, nullptr, {}, &status);
        ASSERT_EQ(status, 0);
    }

    // The written line of the keyword.
    std::string Line(const std::string& keyword) {
        for (const std::string& line : BufferLines()) {
            if (line.starts_with(keyword + " ")) return line;
        }
        ADD_FAILURE() << "no line " << keyword;
        return {};
    }

    // Reads the keyword's line into a float vector of the values' size: no
    // error, every value within its rounding; and into a double vector.
    void ExpectVectorReadsBack(const std::string& keyword, const std::vector<float>& values) {
        SCOPED_TRACE(keyword);
        std::vector<float> back(values.size());
        std::int32_t flag = -1, status = -1;
        GetData(std::span(back), data_, flag, {.Keyword = keyword, .STAT = &status});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(flag, static_cast<std::int32_t>(values.size()));
        const std::vector<std::string> texts = ValueTexts(Line(keyword));
        ASSERT_EQ(texts.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) ExpectWithinItsRounding(values[i], back[i], texts[i]);

        std::vector<double> doubles(values.size());
        GetData(std::span(doubles), data_, flag, {.Keyword = keyword, .STAT = &status});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(flag, static_cast<std::int32_t>(values.size()));
    }

    void ExpectRealReadsBack(const std::string& keyword, float value) {
        SCOPED_TRACE(keyword);
        float back = 0;
        std::int32_t flag = -1, status = -1;
        GetData(back, data_, flag, {.Keyword = keyword, .STAT = &status});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(flag, 1);
        const std::vector<std::string> texts = ValueTexts(Line(keyword));
        ASSERT_EQ(texts.size(), 1u);
        ExpectWithinItsRounding(value, back, texts[0]);
    }
};

TEST_F(KeywordLineRoundTrip, ExtremeRealsReadBackWithinTheirSlotsRounding) {
    const std::vector<float> values = Extremes();
    WriteAndLoad([&] {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string n = std::to_string(i);
            morvik::WriteDataLineRealVector(Unit, "VECTOR_" + n, 1, std::span(&values[i], 1));
            morvik::WriteDataLineReal(Unit, "REAL_" + n, values[i]);
            // Longer than 15 characters: fitted like the free format.
            morvik::WriteDataLineReal(Unit, "FORMATTED_" + n, values[i], "(E24.16)");
        }
        morvik::WriteDataLineRealVector(Unit, "ALL", static_cast<std::int32_t>(values.size()), values);
        morvik::WriteDataLineRealVector(Unit, LongKeyword, static_cast<std::int32_t>(values.size()), values);
    });
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string n = std::to_string(i);
        ExpectVectorReadsBack("VECTOR_" + n, {values[i]});
        ExpectRealReadsBack("REAL_" + n, values[i]);
        ExpectRealReadsBack("FORMATTED_" + n, values[i]);
    }
    ExpectVectorReadsBack("ALL", values);
    ExpectVectorReadsBack(LongKeyword, values);
    // The line of the fault: the largest negative float in its 10 columns.
    EXPECT_EQ(Line("VECTOR_1"), "VECTOR_1                :  -3.402E+38");
}

}  // namespace
