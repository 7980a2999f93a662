// The instant writer: the instant's data set with its name, values and
// labels ("Tempo", "amplitude", "dia", "hora", "preia_mar"), its group and
// instant count, what it leaves in the record; GetHDFCodes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFileTest.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "hdf/tests/support/WriterChecks.h"

namespace {

using namespace morvik;
using morvik::test::MemberDataSetNames;
using morvik::test::OnlyGroup;
using morvik::test::OpenInstance;
using morvik::test::StoredDataSet;
using morvik::test::StoredGroup;
using morvik::test::StoredResults;
using morvik::test::TextOf;
using morvik::test::ValueOf;

// Each test writes one or more instants through a fresh instance on the fixture's Path().
class InstantWriter : public morvik::test::ResultsFileTest {};

TEST_F(InstantWriter, TheInstantsDataSetCarriesItsDateAndLabels) {
    struct Case {
        const char* name;
        std::int32_t instant;
        std::array<std::int32_t, 6> date;
        std::optional<std::int32_t> highTideHour;
        std::int32_t highTideMinute;
        std::optional<float> amplitude;
        const char* dataSet;
        const char* dia;
        const char* hora;
        std::optional<std::string> preiaMar;
    };
    // Values wider than their fixed columns print as asterisks. Instant 1000 overflows the
    // 3-character suffix, year 10000 the 4-wide year, hour 100 the 2-wide hour, and the high tide
    // minute 100 the 2-wide minute. The fields that fit keep their width, for example "  9h".
    const Case cases[] = {
        {"09:05 alone", 1, {2003, 1, 15, 9, 5, 0}, {}, 0, {}, "Instante_1", " 2003/ 1/15", "  9h 5min", {}},
        {"with high tide and amplitude",
         24,
         {2024, 12, 31, 23, 59, 58},
         14,
         30,
         2.5f,
         "Instante_24",
         " 2024/12/31",
         " 23h59min",
         " 14h30min"},
        {"too wide for the columns",
         1000,
         {10000, 1, 1, 100, 5, 0},
         9,
         100,
         {},
         "Instante_***",
         " ****/ 1/ 1",
         " **h 5min",
         "  9h**min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path().c_str());
        {
            OpenInstance file(Path(), HDFAccessCreate);
            HDFSetCurrentItem(file.obj, {.VGName = "Instant",
                                         .VGClass = "Auxilary",
                                         .Instant = c.instant,
                                         .Units = "-",
                                         .FillValue = -99.0f,
                                         .ILB = 3,
                                         .IUB = 40});
            std::int32_t stat = -1;
            HDFWriteInstant(file.obj, 3600.5f, c.date, c.highTideHour, c.highTideMinute, c.amplitude, &stat);
            EXPECT_EQ(stat, 0);
            // The data set is named from the instant number, "Instante_" followed by it.
            EXPECT_EQ(file.obj->SDSName, c.dataSet);
            EXPECT_EQ(file.obj->ILB, 3);
            EXPECT_EQ(file.obj->IUB, 40);
            EXPECT_EQ(file.obj->SDSRank, 1);
        }
        const StoredResults stored(Path());
        ASSERT_EQ(stored.DataSetCount(), 1);
        const StoredDataSet set = stored.DataSetAt(0);
        EXPECT_EQ(set.name, c.dataSet);
        // The single dimension of 6 holds the date's six fields as floats, in the order they were
        // given.
        EXPECT_EQ(set.extents, std::vector<int32>{6});
        std::vector<float> values;
        for (const std::int32_t n : c.date) values.push_back(static_cast<float>(n));
        EXPECT_EQ(set.values, values);
        EXPECT_EQ(set.attributes.at("Units").text, "-");
        EXPECT_EQ(ValueOf(set, "Tempo"), 3600.5);
        EXPECT_EQ(set.attributes.at("Tempo").numberType, DFNT_FLOAT32);
        // ValueOf and TextOf return nothing for an attribute that is absent. An instant without
        // amplitude or high tide therefore carries no such label.
        EXPECT_EQ(ValueOf(set, "amplitude"), c.amplitude);
        EXPECT_EQ(TextOf(set, "dia"), c.dia);
        EXPECT_EQ(TextOf(set, "hora"), c.hora);
        EXPECT_EQ(TextOf(set, "preia_mar"), c.preiaMar);
        // The labels come after what every data set carries.
        std::vector<std::string> labels(
            set.attributeOrder.end() - (3 + c.amplitude.has_value() + c.highTideHour.has_value()),
            set.attributeOrder.end());
        std::vector<std::string> expected{"Tempo"};
        if (c.amplitude) expected.push_back("amplitude");
        expected.insert(expected.end(), {"dia", "hora"});
        if (c.highTideHour) expected.push_back("preia_mar");
        EXPECT_EQ(labels, expected);

        const StoredGroup group = OnlyGroup(stored, "Instant");
        EXPECT_EQ(group.groupClass, "Auxilary");
        EXPECT_EQ(ValueOf(group, "NumeroInstantes"), 1);
        // The instant leaves the group's range alone.
        EXPECT_FALSE(ValueOf(group, "Minimum"));
        EXPECT_FALSE(ValueOf(group, "Maximum"));
    }
}

TEST_F(InstantWriter, TheSameInstantTwiceWritesTwoDataSetsAndCountsTwo) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Instant", .VGClass = "Auxilary", .Instant = 2});
        HDFWriteInstant(file.obj, 0.0f, {2003, 1, 15, 9, 5, 0});
        HDFWriteInstant(file.obj, 60.0f, {2003, 1, 15, 9, 6, 0});
        // The bounds never set stay so.
        EXPECT_EQ(file.obj->ILB, HDFBoundNotSet);
        EXPECT_EQ(file.obj->IUB, HDFBoundNotSet);
    }
    const StoredResults stored(Path());
    const StoredGroup group = OnlyGroup(stored, "Instant");
    // The instant is set once, so both data sets carry the same name, and the group counts both.
    EXPECT_EQ(MemberDataSetNames(stored, group), (std::vector<std::string>{"Instante_2", "Instante_2"}));
    EXPECT_EQ(ValueOf(group, "NumeroInstantes"), 2);
    EXPECT_EQ(ValueOf(stored.DataSetAt(1), "Tempo"), 60.0);
}

TEST_F(InstantWriter, HDF4sDumperSeesTheLabels) {
    if (!morvik::test::HDFToolsPresent()) GTEST_SKIP() << "hdp is not installed";
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Instant", .VGClass = "Auxilary", .Instant = 1, .Units = "-"});
        HDFWriteInstant(file.obj, 1800.0f, {2003, 1, 15, 9, 5, 0}, 14, 30, 1.25f);
    }
    const std::string sds = morvik::test::CommandOutput("hdp dumpsds '" + Path() + "'");
    // The text labels are stored as 8-bit chars, with counts equal to their fixed widths: 11 for
    // dia and 9 for hora and preia_mar.
    for (const char* text :
         {"Variable Name = Instante_1\n",
          "Name = Tempo\n\t\t Type = 32-bit floating point \n\t\t Count= 1\n\t\t "
          "Value = 1800.000000",
          "Name = amplitude\n\t\t Type = 32-bit floating point \n\t\t Count= 1\n\t\t Value = 1.250000",
          "Name = dia\n\t\t Type = 8-bit signed char \n\t\t Count= 11\n\t\t Value =  2003/ 1/15",
          "Name = hora\n\t\t Type = 8-bit signed char \n\t\t Count= 9\n\t\t Value =   9h 5min",
          "Name = preia_mar\n\t\t Type = 8-bit signed char \n\t\t Count= 9\n\t\t Value =  14h30min",
          "2003.000000 1.000000 15.000000 9.000000 5.000000 0.000000"})
        EXPECT_NE(sds.find(text), std::string::npos) << text << " in\n" << sds;
}

TEST_F(InstantWriter, AnInstanceThatIsNotIdleGetsItsReadyCode) {
    {
        OpenInstance file(Path(), HDFAccessCreate);
        HDFSetCurrentItem(file.obj, {.VGName = "Instant", .Instant = 1});
        Write_Lock(file.obj);
        std::int32_t stat = -1;
        // Under the write lock, stat receives the lock's ready code and the file gets no data set.
        HDFWriteInstant(file.obj, 0.0f, {2003, 1, 15, 9, 5, 0}, {}, 0, {}, &stat);
        EXPECT_EQ(stat, ReadyCodes.WriteLock);
        Write_Unlock(file.obj);
    }
    const StoredResults stored(Path());
    EXPECT_EQ(stored.DataSetCount(), 0);
}

TEST(HDFCodes, AreZeroAndFourForTheOutputsGiven) {
    std::int32_t first = -1, second = -1;
    GetHDFCodes(&first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 4);
    second = -1;
    // A null first pointer is accepted, and the second code is still filled in.
    GetHDFCodes(nullptr, &second);
    EXPECT_EQ(second, 4);
}

}  // namespace
