/*
 * Tests of the property block writer: records are built in memory from one plain base and varied
 * per case, then rendered with Lines() and compared either with a fixture file or keyword by
 * keyword through small line parsers that rely on the 25-column keyword padding. The test fixture
 * class at the end covers writing into a loaded data file, where records must be made current
 * before ModuleProperty_WritePropertyBlock is called and the file is then inspected through its
 * bytes, its property names and GetData. The expectations here are what fix the writer's rules:
 * which lines are written under which switch, their order, number formats and text cleaning.
 */
#include "DataFileTestSupport.h"
#include "DefaultRecords.h"
#include "MessageRecorder.h"
#include "datafile/DataFile.h"
#include "datafile/PropertyBlockWriter.h"
#include "datafile/PropertyRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace selvane;
using selvane::test::DefaultAdvectionDiffusion;
using selvane::test::DefaultFreeVerticalMovement;
using selvane::test::Records;

namespace {

// A property with nothing set beyond its name: every method flag off, no
// minimum, no boundary value, no time interval.
Records Plain(const std::string& name, const std::string& units = "mg/l") {
    Records r;
    r.property.Identity.Name = name;
    r.property.Identity.Units = units;
    // NotSetValue keeps the MIN_VALUE, DEFAULTBOUNDARY and DT_INTERVAL lines out of the block, as
    // the "plain property" case below requires; a value of 0 is set and does get written.
    r.property.Initialization.MinValue = NotSetValue;
    r.property.Initialization.DefaultBoundary = NotSetValue;
    r.property.Processes.DTInterval = NotSetValue;
    // Start from the default detail records so that a test switching ADVECTION_DIFFUSION or
    // VERTICAL_MOVEMENT on writes known values, e.g. SCHMIDT_BACKGROUND_V "1E-08" in the
    // number-format test.
    r.advectionDiffusion = DefaultAdvectionDiffusion();
    r.freeVerticalMovement = DefaultFreeVerticalMovement();
    return r;
}

// Rendered as property_block_constant.txt; BOUNDARY_INITIALIZATION is set but DefaultBoundary
// stays unset from Plain, so neither boundary line is written.
Records ConstantTemperature() {
    Records r = Plain("temperature", TemperatureUnits);
    r.property.Identity.Description = "Water temperature";
    r.property.Identity.ISCoef = 1;
    r.property.Initialization.MethodConstant = true;
    r.property.Initialization.DefaultValue = 15.5f;
    r.property.Initialization.BoundaryInitialization = "INTERIOR";
    r.property.Processes.AdvectionDiffusion = true;
    r.property.Processes.Discharges = true;
    r.property.Processes.SurfaceFluxes = true;
    r.property.Output.TimeSerie = true;
    r.property.Output.OutputHDF = true;
    return r;
}

// Rendered as property_block_boxes.txt and also the base of the fifty-three-line block; the padded
// file name checks trimming, and LayersConcentration must not show up because only the BOXES
// method's lines are written.
Records BoxesSediment() {
    Records r = Plain("cohesive sediment");
    PropertyRecord& p = r.property;
    p.Identity.ISCoef = 0.001f;
    p.Identity.Particulate = true;
    p.Identity.SPM = true;
    p.Initialization.MinValue = 0.5f;
    p.Initialization.MethodBoxes = true;
    p.Initialization.DefaultValue = 0.006f;
    p.Initialization.BoxesFileName = "  boxes.dat  ";
    p.Initialization.BoxesConcentration = "1 2 3";
    p.Initialization.BoundaryInitialization = "EXTERIOR";
    p.Initialization.DefaultBoundary = 12.25f;
    p.Initialization.LayersConcentration = "not written";
    p.Processes.VerticalMovement = true;
    p.Processes.BottomFluxes = p.Processes.DataAssimilation = p.Processes.SedInterface = true;
    p.Processes.Partition = p.Processes.WaterQuality = true;
    p.Processes.DischargesTracking = true;  // behind DISCHARGES, which is off
    p.Processes.DTInterval = 0.5f;
    p.Output.BoxTimeSerie = true;
    p.Output.Statistics = true;
    p.Output.StatisticsFile = "stats.hdf";
    r.freeVerticalMovement.WSValue = -0.0001f;
    r.freeVerticalMovement.ConstantWS = true;
    r.freeVerticalMovement.SaltInt = true;
    r.freeVerticalMovement.FreeVertImpExp = 1;
    return r;
}

// DefaultBoundary 0 counts as set, so both boundary lines are written even with INTERIOR;
// BOUNDARY_CONDITION 4 and the Schmidt values appear because ADVECTION_DIFFUSION is on.
Records LayersSalinity() {
    Records r = Plain("salinity", SalinityUnits);
    PropertyRecord& p = r.property;
    p.Identity.Description = "Salt";
    p.Identity.ISCoef = 1;
    p.Initialization.MethodLayers = true;
    p.Initialization.LayersConcentration = "35 35.5 36";
    p.Initialization.BoundaryInitialization = "INTERIOR";
    p.Initialization.DefaultBoundary = 0;
    p.Processes.AdvectionDiffusion = true;
    p.Processes.DTInterval = 3600;
    p.Output.TimeSerie = p.Output.BoxTimeSerie = true;
    AdvectionDiffusionRecord& ad = r.advectionDiffusion;
    ad.AdvDifNumStability = true;
    ad.BoundaryCondition = 4;
    ad.SchmidtNumberH = 1.5f;
    ad.SchmidtCoefV = 0.25f;
    ad.SchmidtBackgroundV = 2.5E-05f;
    ad.AdvectionUpDC = 0.0f;
    ad.AdvectionHImpExp = 0.0f;
    ad.AdvectionVImpExp = 1.0f;
    ad.DiffusionVImpExp = 1.0f;
    ad.NullDif = true;
    ad.DecayTime = 86400;
    r.freeVerticalMovement.SaltInt = true;  // behind VERTICAL_MOVEMENT, which is off
    return r;
}

// MinValue 0 is a set minimum and so is written; the file name keeps its inner blank because
// trimming only touches the ends.
Records FileOxygen() {
    Records r = Plain("oxygen");
    PropertyRecord& p = r.property;
    p.Identity.Description = "Dissolved oxygen";
    p.Identity.ISCoef = 0.001f;
    p.Initialization.MinValue = 0;
    p.Initialization.MethodFile = true;
    p.Initialization.InitialFileName = "/data/initial oxygen.hdf";
    p.Initialization.UpwardsDownwards = 2;
    p.Initialization.OneVerticalProfile = 1;
    p.Initialization.BoundaryInitialization = "EXTERIOR";  // no value: not written
    p.Processes.WaterQuality = true;
    p.Processes.Irrigation = true;  // behind SURFACE_FLUXES, which is off
    p.Output.OutputHDF = true;
    return r;
}

// The padded units check trimming of UNITS.
Records OldPhytoplankton() {
    Records r = Plain("phytoplankton");
    PropertyRecord& p = r.property;
    p.Identity.Units = "  mg C/l ";
    p.Identity.Description = "Carried over from the last run";
    p.Identity.ISCoef = 0.001f;
    p.Identity.SPM = true;
    p.Initialization.Old = true;
    // Nothing of the initialization is written for an OLD property.
    p.Initialization.MethodConstant = true;
    p.Initialization.DefaultBoundary = 1;
    p.Initialization.BoundaryInitialization = "EXTERIOR";
    p.Processes.WaterQuality = true;
    return r;
}

// Resolved from this source file's directory through __FILE__ rather than from the working
// directory.
std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

std::vector<std::string> FixtureLines(const std::string& name) {
    // Binary mode stops newline translation; getline splits on '\n' only, so a '\r' in a fixture
    // would remain part of its line and fail the comparison.
    std::ifstream in(FixturePath(name), std::ios::binary);
    // A missing fixture records a failure but still returns an empty list, so the comparison then
    // also reports every written line as extra.
    EXPECT_TRUE(in) << FixturePath(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // Runs to the longer of the two lists and puts "(no line)" in the gap, so a missing or extra
    // line fails at its own 1-based line number instead of as a bare size mismatch.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(i < actual.size() ? actual[i] : "(no line)",
                  i < expected.size() ? expected[i] : "(no line)")
            << "line " << i + 1;
    }
}

std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& keyword) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(keyword + " ", 0) == 0) found.push_back(line);
    return found;
}

// The value of the keyword's line, or "(absent)".
std::string ValueOf(const std::vector<std::string>& lines, const std::string& keyword) {
    const auto found = LinesOf(lines, keyword);
    if (found.empty()) return "(absent)";
    // A keyword written twice is a failure, so every ValueOf call also checks uniqueness.
    EXPECT_EQ(found.size(), 1u) << keyword;
    // Keywords are padded to 25 characters, so ": " sits at columns 25 and 26 and the value starts
    // at 27; e.g. "NAME" plus 21 blanks, then ": temperature" gives "temperature".
    EXPECT_EQ(found[0].substr(25, 2), ": ") << found[0];
    return found[0].substr(27);
}

std::vector<std::string> Keywords(const std::vector<std::string>& lines) {
    std::vector<std::string> keywords;
    // A tag line such as "<beginproperty>" has no blank; find gives npos and substr keeps the
    // whole line as its keyword.
    for (const auto& line : lines) keywords.push_back(line.substr(0, line.find(' ')));
    return keywords;
}

}  // namespace

// One fixture per initialization method plus the OLD case; Lines() renders the block without
// touching any data file.
TEST(PropertyBlockWriter, WritesEachMethodAsItsFixture) {
    struct Case {
        const char* fixture;
        Records records;
    };
    const Case cases[] = {
        {"property_block_constant.txt", ConstantTemperature()}, {"property_block_boxes.txt", BoxesSediment()},
        {"property_block_layers.txt", LayersSalinity()},        {"property_block_file.txt", FileOxygen()},
        {"property_block_old.txt", OldPhytoplankton()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ExpectSameLines(c.records.Lines(), FixtureLines(c.fixture));
    }
}

TEST(PropertyBlockWriter, PadsTheKeywordToTwentyFiveCharacters) {
    const auto lines = ConstantTemperature().Lines();
    // Index 0 is the begin tag, so NAME is the second line and UNITS the third.
    EXPECT_EQ(lines[1], "NAME" + std::string(21, ' ') + ": temperature");
    // The byte escape is closed by splitting the literal; written as one literal, the 'C' would be
    // read as another hex digit of the escape.
    EXPECT_EQ(lines[2], "UNITS" + std::string(20, ' ') +
                            ": \xBA"
                            "C");
    EXPECT_EQ(lines.front(), "<beginproperty>");
    EXPECT_EQ(lines.back(), "<endproperty>");
}

// The expected texts fix the format: leading zero dropped for fractions (".5", "-.25", ".006"), no
// point for whole numbers ("3600", "1", "0"), a two-digit exponent for small values ("1E-08"),
// while DT_INTERVAL keeps its leading zero ("0.5", "0.025").
TEST(PropertyBlockWriter, WritesNumbersInTheShortDecimalForm) {
    Records r = Plain("cohesive sediment");
    r.property.Processes.AdvectionDiffusion = true;
    r.property.Processes.VerticalMovement = true;
    r.property.Initialization.MinValue = 0.5f;
    r.property.Initialization.DefaultBoundary = -0.25f;
    r.freeVerticalMovement.ML = 4.65f;
    r.freeVerticalMovement.KL = 0.006f;

    struct Case {
        float dtInterval;
        const char* text;
    };
    for (Case c : {Case{0.5f, "0.5"}, Case{3600, "3600"}, Case{0.025f, "0.025"}, Case{1E-08f, "1E-08"}}) {
        r.property.Processes.DTInterval = c.dtInterval;
        const auto lines = r.Lines();
        EXPECT_EQ(ValueOf(lines, "DT_INTERVAL"), c.text);
        // These lines do not depend on DTInterval; they are rechecked on each pass to show that
        // changing one field leaves the others' format alone.
        EXPECT_EQ(ValueOf(lines, "SCHMIDT_BACKGROUND_V"), "1E-08");
        EXPECT_EQ(ValueOf(lines, "ADVECTION_UP_DC"), "1");
        EXPECT_EQ(ValueOf(lines, "ADVECTION_V_IMP_EXP"), "0");
        EXPECT_EQ(ValueOf(lines, "KL"), ".006");
        EXPECT_EQ(ValueOf(lines, "ML"), "4.65");
        EXPECT_EQ(ValueOf(lines, "MIN_VALUE"), ".5");
        EXPECT_EQ(ValueOf(lines, "DEFAULTBOUNDARY"), "-.25");
    }
}

// Keywords behind a condition, each case listing what must and must not appear.
TEST(PropertyBlockWriter, WritesConditionalLinesOnlyWhenTheirConditionHolds) {
    struct Case {
        const char* what;
        void (*change)(Records&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The plain case shows the switch lines themselves (OLD, ADVECTION_DIFFUSION, DISCHARGES and
    // so on) are written even when off, while the lines behind them are not.
    const Case cases[] = {
        {"plain property",
         [](Records&) {},
         {"OLD", "INITIALIZATION_METHOD", "ADVECTION_DIFFUSION", "DISCHARGES", "VERTICAL_MOVEMENT",
          "SURFACE_FLUXES", "TIME_SERIE", "BOX_TIME_SERIE"},
         {"DESCRIPTION", "MIN_VALUE", "BOUNDARY_INITIALIZATION", "DEFAULTBOUNDARY", "DT_INTERVAL",
          "OUTPUT_HDF", "STATISTICS", "STATISTICS_FILE", "DISCHARGES_TRACKING", "IRRIGATION", "CHS",
          "BOUNDARY_CONDITION"}},
        {"old property",
         [](Records& r) {
             r.property.Initialization.Old = true;
             r.property.Initialization.MethodFile = true;
             r.property.Initialization.DefaultBoundary = 3;
         },
         {"OLD"},
         {"INITIALIZATION_METHOD", "FILENAME", "UPWARDS_DOWNWARDS", "BOUNDARY_INITIALIZATION",
          "DEFAULTBOUNDARY"}},
        {"boundary value set, whatever the word",
         [](Records& r) {
             r.property.Initialization.BoundaryInitialization = "INTERIOR";
             r.property.Initialization.DefaultBoundary = 0;
         },
         {"BOUNDARY_INITIALIZATION", "DEFAULTBOUNDARY"},
         {}},
        {"vertical movement without settling velocity or salt",
         [](Records& r) { r.property.Processes.VerticalMovement = true; },
         {"CHS", "KL", "KL1", "ML", "M", "FREEVERT_IMPEXP_ADV"},
         {"WS_VALUE", "SALTINT", "SALTINTVALUE"}},
        {"settling velocity without vertical movement",
         [](Records& r) {
             r.freeVerticalMovement.WSValue = 2;
             r.freeVerticalMovement.ConstantWS = true;
             r.freeVerticalMovement.SaltInt = true;
         },
         {"VERTICAL_MOVEMENT"},
         {"WS_VALUE", "SALTINT", "CHS", "M"}},
        {"switches on",
         [](Records& r) {
             r.property.Processes.Discharges = true;
             r.property.Processes.SurfaceFluxes = true;
             r.property.Output.Statistics = true;
             r.property.Output.OutputHDF = true;
         },
         {"DISCHARGES_TRACKING", "IRRIGATION", "STATISTICS", "STATISTICS_FILE", "OUTPUT_HDF"},
         {}},
        {"advection-diffusion off",
         [](Records& r) { r.property.Processes.AdvectionDiffusion = false; },
         {"ADVECTION_DIFFUSION"},
         {"ADV_DIF_NUM_STABILITY", "BOUNDARY_CONDITION", "SCHMIDT_NUMBER_H", "NULLDIF", "DECAY_TIME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records r = Plain("cohesive sediment");
        // Each case starts with advection-diffusion off so its detail lines, including
        // BOUNDARY_CONDITION, stay out unless a case is about them.
        r.property.Processes.AdvectionDiffusion = false;
        c.change(r);
        const auto lines = r.Lines();
        // ValueOf also fails on a duplicate or a misplaced colon, so the presence check checks
        // layout too.
        for (const auto& k : c.present) EXPECT_NE(ValueOf(lines, k), "(absent)") << k;
        for (const auto& k : c.absent) EXPECT_EQ(ValueOf(lines, k), "(absent)") << k;
    }
}

// OUTPUT_HDF, STATISTICS and SALTINT are written as "1" when on and left out entirely when off,
// never written as "0".
TEST(PropertyBlockWriter, WritesTheOutputAndStatisticsSwitchesOnlyAsOne) {
    Records r = Plain("oxygen");
    r.property.Output.OutputHDF = true;
    r.property.Output.Statistics = true;
    r.property.Output.StatisticsFile = " out.hdf ";
    r.property.Processes.VerticalMovement = true;
    r.freeVerticalMovement.SaltInt = true;
    auto lines = r.Lines();
    EXPECT_EQ(ValueOf(lines, "OUTPUT_HDF"), "1");
    EXPECT_EQ(ValueOf(lines, "STATISTICS"), "1");
    EXPECT_EQ(ValueOf(lines, "STATISTICS_FILE"), "out.hdf");
    EXPECT_EQ(ValueOf(lines, "SALTINT"), "1");
    r.property.Output.OutputHDF = r.property.Output.Statistics = false;
    r.freeVerticalMovement.SaltInt = false;
    // The prefix test here has no trailing blank, so it also catches STATISTICS_FILE and
    // SALTINTVALUE.
    for (const auto& line : r.Lines()) {
        EXPECT_NE(line.rfind("OUTPUT_HDF", 0), 0u) << line;
        EXPECT_NE(line.rfind("STATISTICS", 0), 0u) << line;
        EXPECT_NE(line.rfind("SALTINT", 0), 0u) << line;
    }
}

// Comparing the whole slice from VERTICAL_MOVEMENT fixes every settling line's position, including
// ML before M and SURFACE_FLUXES directly after FREEVERT_IMPEXP_ADV.
TEST(PropertyBlockWriter, WritesTheSettlingLinesInTheirOrderMLBeforeM) {
    Records r = Plain("cohesive sediment");
    r.property.Processes.AdvectionDiffusion = true;
    r.property.Processes.VerticalMovement = true;
    r.freeVerticalMovement.WSValue = 0.001f;
    r.freeVerticalMovement.ConstantWS = true;
    r.freeVerticalMovement.SaltInt = true;
    const auto keywords = Keywords(r.Lines());
    const std::vector<std::string> settling = {
        "VERTICAL_MOVEMENT",   "WS_VALUE",      "SALTINT", "SALTINTVALUE", "CHS", "KL", "KL1", "ML", "M",
        "FREEVERT_IMPEXP_ADV", "SURFACE_FLUXES"};
    auto at = std::find(keywords.begin(), keywords.end(), "VERTICAL_MOVEMENT");
    ASSERT_NE(at, keywords.end());
    EXPECT_EQ(std::vector<std::string>(at, at + settling.size()), settling);
}

// With the flags taken in the order constant, boxes, layers, file, the method word follows the
// last true flag and the lines follow the first; e.g. boxes and file give the word FILE with the
// BOXES lines, and no flag gives an empty word and no lines.
TEST(PropertyBlockWriter, TakesTheMethodWordFromTheLastFlagAndTheLinesFromTheFirst) {
    struct Case {
        bool constant, boxes, layers, file;
        const char* word;
        std::vector<std::string> methodKeywords;  // between the word and the next group
    };
    const Case cases[] = {
        {true, false, false, false, "CONSTANT", {"DEFAULTVALUE"}},
        {false, true, false, false, "BOXES", {"DEFAULTVALUE", "FILENAME", "BOXESCONCENTRATION"}},
        {false, false, true, false, "LAYERS", {"LAYERSCONCENTRATION"}},
        {false, false, false, true, "FILE", {"FILENAME", "UPWARDS_DOWNWARDS", "ONE_VERTICAL_PROFILE"}},
        {false, true, false, true, "FILE", {"DEFAULTVALUE", "FILENAME", "BOXESCONCENTRATION"}},
        {true, false, true, false, "LAYERS", {"DEFAULTVALUE"}},
        {false, false, false, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Records r = Plain("oxygen");
        r.property.Initialization.MethodConstant = c.constant;
        r.property.Initialization.MethodBoxes = c.boxes;
        r.property.Initialization.MethodLayers = c.layers;
        r.property.Initialization.MethodFile = c.file;
        r.property.Initialization.BoxesFileName = "boxes.dat";
        r.property.Initialization.InitialFileName = "initial.hdf";
        const auto lines = r.Lines();
        EXPECT_EQ(ValueOf(lines, "INITIALIZATION_METHOD"), c.word);
        const auto keywords = Keywords(lines);
        auto at = std::find(keywords.begin(), keywords.end(), "INITIALIZATION_METHOD");
        ASSERT_NE(at, keywords.end());
        // The method lines are the keywords between INITIALIZATION_METHOD and ADVECTION_DIFFUSION.
        auto next = std::find(at, keywords.end(), "ADVECTION_DIFFUSION");
        EXPECT_EQ(std::vector<std::string>(at + 1, next), c.methodKeywords);
        // FILENAME is shared by BOXES and FILE; when the BOXES lines win, its value must come from
        // BoxesFileName, not InitialFileName.
        if (c.boxes) {
            EXPECT_EQ(ValueOf(lines, "FILENAME"), "boxes.dat");
        }
    }
}

// A blank-only description is trimmed to an empty value but its line is kept; an empty description
// drops the line. DESCRIPTION comes fourth, after NAME and UNITS.
TEST(PropertyBlockWriter, TrimsTextsAndWritesABlankDescriptionAsAnEmptyValue) {
    Records r = Plain("  oxygen ");
    r.property.Identity.Description = "   ";
    r.property.Identity.Units = " mg/l ";
    auto lines = r.Lines();
    EXPECT_EQ(lines[1], "NAME                     : oxygen");
    EXPECT_EQ(lines[3], "DESCRIPTION              : ");
    EXPECT_EQ(ValueOf(lines, "UNITS"), "mg/l");
    r.property.Identity.Description.clear();
    EXPECT_EQ(ValueOf(r.Lines(), "DESCRIPTION"), "(absent)");
}

TEST(PropertyBlockWriter, NeverSplitsALineOnALineBreakInAText) {
    Records r = Plain("oxygen");
    r.property.Identity.Description = "first line\nsecond line\r\n<endproperty>";
    const auto lines = r.Lines();
    // Each line break, "\n" or "\r\n", becomes a single blank, the tag is dropped and the trailing
    // blank trimmed, giving "first line second line".
    EXPECT_EQ(ValueOf(lines, "DESCRIPTION"), "first line second line");
    for (const auto& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

// A text holding a block tag would end or start a block in the middle of the
// written one: the tags never reach a value.
TEST(PropertyBlockWriter, NeverWritesABlockTagInsideAText) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Only exact, lower-case, complete tags are removed, and removal repeats, since taking the
    // inner tag out of "a<end<endproperty>property>b" forms a new one; inner blanks around a
    // removed tag stay, as in "mud  of the bay".
    const Case cases[] = {
        {"mud <endproperty> of the bay", "mud  of the bay"},
        {"<beginproperty>", ""},
        {"a<end<endproperty>property>b", "ab"},
        {"<Endproperty> and <endproperty", "<Endproperty> and <endproperty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Records r = Plain("oxygen");
        r.property.Identity.Description = c.text;
        r.property.Initialization.MethodBoxes = true;
        r.property.Initialization.BoxesFileName = c.text;
        r.property.Output.Statistics = true;
        r.property.Output.StatisticsFile = c.text;
        const auto lines = r.Lines();
        EXPECT_EQ(ValueOf(lines, "DESCRIPTION"), c.written);
        EXPECT_EQ(ValueOf(lines, "FILENAME"), c.written);
        EXPECT_EQ(ValueOf(lines, "STATISTICS_FILE"), c.written);
        // The first and last lines are the block's own tags and are skipped.
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find("<beginproperty>"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find("<endproperty>"), std::string::npos) << lines[i];
        }
    }
}

// 53 is the line count with every conditional group written; adding or dropping a keyword in the
// writer changes it.
TEST(PropertyBlockWriter, TheFullestBlockHasFiftyThreeLines) {
    Records r = BoxesSediment();
    PropertyRecord& p = r.property;
    p.Identity.Description = "everything on";
    p.Processes.AdvectionDiffusion = p.Processes.Discharges = p.Processes.SurfaceFluxes = true;
    p.Output.TimeSerie = p.Output.OutputHDF = true;
    EXPECT_EQ(r.Lines().size(), 53u);
}

// The writer hands the block to the data file: the old block is dropped and
// the new one stands last.
class WritePropertyBlockInFile : public test::DataFileTest {
protected:
    std::vector<std::string> FileLines() const {
        std::istringstream in(fileBytes());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Loading the text makes it the data file the writer replaces blocks in.
    void WriteFile(const std::string& text) { load(text); }

    test::MessageRecorder messages;
};

TEST_F(WritePropertyBlockInFile, ReplacingTheFirstOfThreeBlocksMovesItToTheEnd) {
    WriteFile(
        "REFERENCE_DENSITY        : 1027\n"
        "<beginproperty>\nNAME : oxygen\nUNITS : mg/l\n<endproperty>\n"
        "<beginproperty>\nNAME : salinity\n<endproperty>\n"
        "<beginproperty>\nNAME : temperature\n<endproperty>\n");
    Records r = FileOxygen();
    // The writer takes its input from the current records, so they must be made current first.
    r.MakeCurrent();

    ModuleProperty_WritePropertyBlock();

    // The untouched blocks keep their unpadded lines as loaded, every block is followed by one
    // blank line, and the rewritten oxygen block comes last, exactly as its fixture.
    std::vector<std::string> expected = {"REFERENCE_DENSITY        : 1027",
                                         "",
                                         "<beginproperty>",
                                         "NAME : salinity",
                                         "<endproperty>",
                                         "",
                                         "<beginproperty>",
                                         "NAME : temperature",
                                         "<endproperty>",
                                         ""};
    const auto block = FixtureLines("property_block_file.txt");
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back("");
    ExpectSameLines(FileLines(), expected);

    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"salinity", "temperature", "oxygen"}));
    EXPECT_TRUE(messages.messages.empty());
    // The records are left as they were.
    EXPECT_EQ(ModuleProperty_CurrentProperty().Initialization.InitialFileName, "/data/initial oxygen.hdf");
}

TEST_F(WritePropertyBlockInFile, ABlockTagInTheDescriptionDoesNotCutTheBlock) {
    WriteFile("REFERENCE_DENSITY        : 1027\n");
    Records r = ConstantTemperature();
    r.property.Identity.Description = "warm <endproperty> water";
    r.MakeCurrent();
    ModuleProperty_WritePropertyBlock();

    // The whole block is one block again: its last keywords are inside it,
    // not global lines.
    std::int16_t found = 0;
    std::int16_t timeSerie = 0;
    // Finding TIME_SERIE inside the temperature block, and not at global scope, shows the block's
    // tail did not escape past a stray end tag.
    GetData(&timeSerie, nullptr, nullptr, "TIME_SERIE", 0, ScopeBlock, "temperature", found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(timeSerie, 1);
    GetData(&timeSerie, nullptr, nullptr, "TIME_SERIE", 0, ScopeGlobal, "", found);
    EXPECT_EQ(found, 0);
    const auto lines = FileLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<endproperty>"), 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WritePropertyBlockInFile, WritingANewPropertyAppendsItsBlock) {
    WriteFile("<beginproperty>\nNAME : salinity\n<endproperty>\n");
    // Only the property and advection-diffusion records are set; the settling record is left as it
    // was, and VerticalMovement is off in ConstantTemperature, so its lines are not written.
    ModuleProperty_CurrentProperty() = ConstantTemperature().property;
    ModuleProperty_CurrentAdvectionDiffusion() = DefaultAdvectionDiffusion();
    ModuleProperty_WritePropertyBlock();
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"salinity", "temperature"}));
    const auto lines = FileLines();
    ASSERT_FALSE(lines.empty());
    // The file ends with the new block's end tag followed by one blank line.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2], "<endproperty>");
}
