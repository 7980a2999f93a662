/*
 * Tests ModuleProperty_ReadPropertyBlock, which finds the named block in the loaded file image and
 * fills the current property, advection-diffusion and free-vertical-movement records. Each test
 * builds block text with BlockText, loads it through the DataFileTest fixture and reads it. It
 * then checks the records through P, AD and FV and the message boxes captured by MessageRecorder.
 * The tests expect defaults for absent keywords, and switches that turn on only for the value one.
 * They also expect older keywords to be read as current ones, name-dependent rules for units,
 * particulate and SPM, and warnings that do not stop the read. The records are not cleared between
 * reads, so tests that need a fresh start call ResetRecords.
 */
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/PropertyBlockReader.h"
#include "datafile/PropertyRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace selvane;

namespace {

// One block: "<beginproperty>", 'NAME : name', the inner lines, "<endproperty>".
std::string BlockText(const std::string& name, const std::vector<std::string>& inner) {
    // For example, BlockText("oxygen", {"KL : 1"}) gives "<beginproperty>\nNAME : oxygen\nKL :
    // 1\n<endproperty>\n".
    std::string text = "<beginproperty>\nNAME : " + name + "\n";
    for (const auto& line : inner) text += line + "\n";
    return text + "<endproperty>\n";
}

class ReadPropertyBlock : public test::DataFileTest {
protected:
    // Writes a file holding the block, reads it into the image and the block
    // into the current records.
    void Read(const std::string& name, const std::vector<std::string>& inner) {
        // The data file path is set before the load, and the block is read by name after it, so
        // the read looks in the image just loaded.
        ModuleProperty_SetDataFilePath(path);
        load(BlockText(name, inner));
        ModuleProperty_ReadPropertyBlock(name);
    }
    // The next property read from another file, with the records as they are.
    void ReadNext(const std::string& name, const std::vector<std::string>& inner) { Read(name, inner); }

    // Each accessor fetches the record again on every call, so the lambdas in the case tables see
    // the values left by the latest Read.
    const PropertyRecord& P() { return ModuleProperty_CurrentProperty(); }
    const AdvectionDiffusionRecord& AD() { return ModuleProperty_CurrentAdvectionDiffusion(); }
    const FreeVerticalMovementRecord& FV() { return ModuleProperty_CurrentFreeVerticalMovement(); }

    // Captures each message box raised during a read; texts() gives their texts in the order
    // raised.
    test::MessageRecorder messages;
};

}  // namespace

TEST_F(ReadPropertyBlock, AbsentKeywordsTakeTheReaderDefaultsWithoutAnyMessage) {
    Read("oxygen", {});
    // The streamed text is evaluated only when the expectation fails, so front() is reached only
    // when a message exists.
    EXPECT_TRUE(messages.messages.empty()) << messages.texts().front();

    const PropertyRecord& p = P();
    EXPECT_EQ(p.Identity.Name, "oxygen");
    // A name without fixed units gets "mg/l"; temperature and salinity differ, as tested below.
    EXPECT_EQ(p.Identity.Units, "mg/l");
    EXPECT_EQ(p.Identity.Description, "No description was given.");
    EXPECT_FALSE(p.Identity.Particulate);
    EXPECT_FALSE(p.Identity.SPM);
    EXPECT_EQ(p.Identity.ISCoef, 0.0f);

    EXPECT_FALSE(p.Initialization.Old);
    // NotSetValue marks a minimum that was never given.
    EXPECT_EQ(p.Initialization.MinValue, NotSetValue);
    EXPECT_EQ(p.Initialization.InitializationMethod, "CONSTANT");
    // The CONSTANT default sets its own flag and no other.
    EXPECT_TRUE(p.Initialization.MethodConstant);
    EXPECT_FALSE(p.Initialization.MethodBoxes || p.Initialization.MethodLayers ||
                 p.Initialization.MethodFile);
    EXPECT_EQ(p.Initialization.DefaultValue, 0.0f);
    EXPECT_EQ(p.Initialization.BoundaryInitialization, "INTERIOR");
    EXPECT_EQ(p.Initialization.DefaultBoundary, 0.0f);

    // Advection-diffusion is the only process on by default.
    EXPECT_TRUE(p.Processes.AdvectionDiffusion);
    for (bool off : {p.Processes.VerticalMovement, p.Processes.Discharges, p.Processes.SurfaceFluxes,
                     p.Processes.BottomFluxes, p.Processes.DataAssimilation, p.Processes.SedInterface,
                     p.Processes.WaterQuality, p.Processes.Partition, p.Processes.DischargesTracking,
                     p.Processes.Irrigation})
        EXPECT_FALSE(off);
    EXPECT_EQ(p.Processes.DTInterval, NotSetValue);

    for (bool off : {p.Output.TimeSerie, p.Output.BoxTimeSerie, p.Output.OutputHDF, p.Output.Statistics})
        EXPECT_FALSE(off);
    EXPECT_EQ(p.Output.StatisticsFile, "");

    const AdvectionDiffusionRecord& ad = AD();
    EXPECT_EQ(ad.DecayTime, 0.0f);
    EXPECT_EQ(ad.BoundaryCondition, 1.0f);
    EXPECT_EQ(ad.SchmidtNumberH, 1.0f);
    EXPECT_EQ(ad.SchmidtCoefV, 1.0f);
    EXPECT_EQ(ad.SchmidtBackgroundV, 1E-08f);
    EXPECT_EQ(ad.AdvectionUpDC, 1.0f);
    EXPECT_EQ(ad.AdvectionHImpExp, 1.0f);
    EXPECT_EQ(ad.AdvectionVImpExp, 0.0f);
    EXPECT_EQ(ad.DiffusionVImpExp, 0.0f);
    EXPECT_FALSE(ad.NullDif);
    EXPECT_FALSE(ad.AdvDifNumStability);
    // The default code 1 maps to flag index 0, the same mapping checked in
    // BoundaryConditionSetsTheFlagOfItsCode.
    EXPECT_EQ(ad.BoundaryConditionFlags,
              (std::array<bool, 7>{true, false, false, false, false, false, false}));

    const FreeVerticalMovementRecord& fv = FV();
    EXPECT_EQ(fv.WSValue, NotSetValue);
    EXPECT_FALSE(fv.ConstantWS);
    EXPECT_EQ(fv.CHS, 4.0f);
    EXPECT_EQ(fv.KL, 0.006f);
    EXPECT_EQ(fv.KL1, 0.1f);
    EXPECT_EQ(fv.M, 1.0f);
    EXPECT_EQ(fv.ML, 4.65f);
    EXPECT_EQ(fv.FreeVertImpExp, 0);
    EXPECT_FALSE(fv.SaltInt);
    // SALTINTVALUE is only taken when SALTINT is on, so without the switch it stays 0.
    EXPECT_EQ(fv.SaltIntValue, 0.0f);  // behind SALTINT: not reached
}

TEST_F(ReadPropertyBlock, ReadsEveryKeywordOfABlock) {
    // "cohesive sediment" is one of the names for which both PARTICULATE and SPM can turn on.
    Read("cohesive sediment", {"UNITS : kg/m3",
                               "DESCRIPTION : Mud of the estuary",
                               "IS_COEF : 5",
                               "PARTICULATE : 1",
                               "SPM : 1",
                               "MIN_VALUE : .5",
                               "OLD : 0",
                               "INITIALIZATION_METHOD : BOXES",
                               "FILENAME : boxes.dat",
                               "BOXESCONCENTRATION : 1 2 3",
                               "DEFAULTVALUE : .006",
                               "BOUNDARY_INITIALIZATION : EXTERIOR",
                               "DEFAULTBOUNDARY : 12.25",
                               "ADVECTION_DIFFUSION : 0",
                               "ADV_DIF_NUM_STABILITY : 1",
                               "BOUNDARY_CONDITION : 4",
                               "SCHMIDT_NUMBER_H : 1.5",
                               "SCHMIDT_COEF_V : .25",
                               "SCHMIDT_BACKGROUND_V : 2.5E-05",
                               "ADVECTION_UP_DC : 0",
                               "ADVECTION_H_IMP_EXP : 0",
                               "ADVECTION_V_IMP_EXP : 1",
                               "DIFFUSION_V_IMP_EXP : 1",
                               "NULLDIF : 1",
                               "DECAY_TIME : 86400",
                               "DISCHARGES : 1",
                               "DISCHARGES_TRACKING : 1",
                               "VERTICAL_MOVEMENT : 1",
                               "WS_VALUE : -.0001",
                               "SALTINT : 1",
                               "SALTINTVALUE : 2.5",
                               "CHS : 8",
                               "KL : .01",
                               "KL1 : .2",
                               "ML : 3.5",
                               "M : 2",
                               "FREEVERT_IMPEXP_ADV : 1",
                               "SURFACE_FLUXES : 1",
                               "IRRIGATION : 1",
                               "BOTTOM_FLUXES : 1",
                               "DATA_ASSIMILATION : 1",
                               "SED_INTERFACE : 1",
                               "PARTITION : 1",
                               "WATER_QUALITY : 1",
                               "DT_INTERVAL : 0.5",
                               "TIME_SERIE : 1",
                               "BOX_TIME_SERIE : 1",
                               "OUTPUT_HDF : 1",
                               "STATISTICS : 1",
                               "STATISTICS_FILE : stats.hdf"});
    EXPECT_TRUE(messages.messages.empty());

    const PropertyRecord& p = P();
    EXPECT_EQ(p.Identity.Units, "kg/m3");
    EXPECT_EQ(p.Identity.Description, "Mud of the estuary");
    EXPECT_EQ(p.Identity.ISCoef, 0.0f);  // IS_COEF is never read
    EXPECT_TRUE(p.Identity.Particulate);
    EXPECT_TRUE(p.Identity.SPM);
    EXPECT_EQ(p.Initialization.MinValue, 0.5f);
    EXPECT_EQ(p.Initialization.InitializationMethod, "BOXES");
    EXPECT_TRUE(p.Initialization.MethodBoxes);
    EXPECT_FALSE(p.Initialization.MethodConstant);
    // For BOXES the FILENAME goes to BoxesFileName, and InitialFileName stays empty.
    EXPECT_EQ(p.Initialization.BoxesFileName, "boxes.dat");
    EXPECT_EQ(p.Initialization.InitialFileName, "");
    // The concentrations are kept as the raw text of the line.
    EXPECT_EQ(p.Initialization.BoxesConcentration, "1 2 3");
    EXPECT_EQ(p.Initialization.DefaultValue, 0.006f);
    EXPECT_EQ(p.Initialization.BoundaryInitialization, "EXTERIOR");
    EXPECT_EQ(p.Initialization.DefaultBoundary, 12.25f);
    EXPECT_FALSE(p.Processes.AdvectionDiffusion);
    for (bool on : {p.Processes.Discharges, p.Processes.DischargesTracking, p.Processes.VerticalMovement,
                    p.Processes.SurfaceFluxes, p.Processes.Irrigation, p.Processes.BottomFluxes,
                    p.Processes.DataAssimilation, p.Processes.SedInterface, p.Processes.Partition,
                    p.Processes.WaterQuality, p.Output.TimeSerie, p.Output.BoxTimeSerie, p.Output.OutputHDF,
                    p.Output.Statistics})
        EXPECT_TRUE(on);
    EXPECT_EQ(p.Processes.DTInterval, 0.5f);
    EXPECT_EQ(p.Output.StatisticsFile, "stats.hdf");

    // The advection-diffusion options are read although the switch is off.
    const AdvectionDiffusionRecord& ad = AD();
    EXPECT_TRUE(ad.AdvDifNumStability);
    EXPECT_EQ(ad.BoundaryCondition, 4.0f);
    // Code 4 maps to flag index 3, one less than the code.
    EXPECT_TRUE(ad.BoundaryConditionFlags[3]);
    EXPECT_EQ(ad.SchmidtNumberH, 1.5f);
    EXPECT_EQ(ad.SchmidtCoefV, 0.25f);
    EXPECT_EQ(ad.SchmidtBackgroundV, 2.5E-05f);
    EXPECT_EQ(ad.AdvectionUpDC, 0.0f);
    EXPECT_EQ(ad.AdvectionHImpExp, 0.0f);
    EXPECT_EQ(ad.AdvectionVImpExp, 1.0f);
    EXPECT_EQ(ad.DiffusionVImpExp, 1.0f);
    EXPECT_TRUE(ad.NullDif);
    EXPECT_EQ(ad.DecayTime, 86400.0f);

    const FreeVerticalMovementRecord& fv = FV();
    EXPECT_EQ(fv.WSValue, -0.0001f);
    // A WS_VALUE other than NotSetValue turns ConstantWS on; NotSetValueReadsAsNotSet shows the
    // sentinel leaves it off.
    EXPECT_TRUE(fv.ConstantWS);
    EXPECT_TRUE(fv.SaltInt);
    EXPECT_EQ(fv.SaltIntValue, 2.5f);
    EXPECT_EQ(fv.CHS, 8.0f);
    EXPECT_EQ(fv.KL, 0.01f);
    EXPECT_EQ(fv.KL1, 0.2f);
    EXPECT_EQ(fv.ML, 3.5f);
    EXPECT_EQ(fv.M, 2.0f);
    EXPECT_EQ(fv.FreeVertImpExp, 1);
}

// Only the value 1 turns a switch on: every switch keyword against a table of
// values.
TEST_F(ReadPropertyBlock, OnlyTheValueOneTurnsASwitchOn) {
    struct Switch {
        const char* keyword;
        std::function<bool()> on;
    };
    // Each lambda reads its field after the read. The five numeric options count as on when they
    // equal exactly 1.
    const std::vector<Switch> switches = {
        {"PARTICULATE", [&] { return P().Identity.Particulate; }},
        {"SPM", [&] { return P().Identity.SPM; }},
        {"OLD", [&] { return P().Initialization.Old; }},
        {"ADVECTION_DIFFUSION", [&] { return P().Processes.AdvectionDiffusion; }},
        {"DISCHARGES", [&] { return P().Processes.Discharges; }},
        {"VERTICAL_MOVEMENT", [&] { return P().Processes.VerticalMovement; }},
        {"SURFACE_FLUXES", [&] { return P().Processes.SurfaceFluxes; }},
        {"BOTTOM_FLUXES", [&] { return P().Processes.BottomFluxes; }},
        {"DATA_ASSIMILATION", [&] { return P().Processes.DataAssimilation; }},
        {"SED_INTERFACE", [&] { return P().Processes.SedInterface; }},
        {"WATER_QUALITY", [&] { return P().Processes.WaterQuality; }},
        {"PARTITION", [&] { return P().Processes.Partition; }},
        {"TIME_SERIE", [&] { return P().Output.TimeSerie; }},
        {"BOX_TIME_SERIE", [&] { return P().Output.BoxTimeSerie; }},
        {"OUTPUT_HDF", [&] { return P().Output.OutputHDF; }},
        {"STATISTICS", [&] { return P().Output.Statistics; }},
        {"ADV_DIF_NUM_STABILITY", [&] { return AD().AdvDifNumStability; }},
        {"NULLDIF", [&] { return AD().NullDif; }},
        {"SALTINT", [&] { return FV().SaltInt; }},
        {"ADVECTION_UP_DC", [&] { return AD().AdvectionUpDC == 1.0f; }},
        {"ADVECTION_H_IMP_EXP", [&] { return AD().AdvectionHImpExp == 1.0f; }},
        {"ADVECTION_V_IMP_EXP", [&] { return AD().AdvectionVImpExp == 1.0f; }},
        {"DIFFUSION_V_IMP_EXP", [&] { return AD().DiffusionVImpExp == 1.0f; }},
        {"FREEVERT_IMPEXP_ADV", [&] { return FV().FreeVertImpExp == 1; }},
    };
    struct Value {
        const char* text;
        bool on;
    };
    // "1.0" counts as on, so the value is read as a number. "2", "-1", a word and an empty value
    // all leave the switch off.
    const Value values[] = {{"1", true},   {"1.0", true},  {"0", false}, {"2", false},
                            {"-1", false}, {"yes", false}, {"", false}};
    for (const Switch& s : switches) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(s.keyword) + " : " + v.text);
            // The records carry over between reads, so each pair starts from reset records;
            // otherwise an earlier "1" would hide a later "0".
            ResetRecords();
            // A particulate- and SPM-capable name, so that those switches can turn on.
            Read("cohesive sediment", {std::string(s.keyword) + " : " + v.text, "STATISTICS_FILE : s.hdf"});
            EXPECT_EQ(s.on(), v.on);
        }
    }
}

TEST_F(ReadPropertyBlock, OlderKeywordsAreReadAsTheCurrentOnes) {
    struct Case {
        std::vector<std::string> lines;
        std::function<bool()> holds;
        const char* what;
    };
    // The older keyword is used when no current one is given. The current SINKS_SOURCES,
    // OUTPUT_TIME and PARTITION keywords override it, while a CONVECTION keyword beats its
    // ADVECTION twin whatever the line order. "CONVECTION_UP_DC : 7" gives 0 because only 1 turns
    // it on. OUTPUT_TIME switches HDF output on by its presence alone.
    const Case cases[] = {
        {{"SINKS_SOURCES : WQM"},
         [&] { return P().Processes.WaterQuality && !P().Processes.Partition; },
         "SINKS_SOURCES WQM"},
        {{"SINKS_SOURCES : PARTITION"},
         [&] { return !P().Processes.WaterQuality && P().Processes.Partition; },
         "SINKS_SOURCES PARTITION"},
        {{"SINKS_SOURCES : wqm"}, [&] { return !P().Processes.WaterQuality; }, "exact word only"},
        {{"SINKS_SOURCES : WQM", "WATER_QUALITY : 0"},
         [&] { return !P().Processes.WaterQuality; },
         "WATER_QUALITY present wins over SINKS_SOURCES"},
        {{"SINKS_SOURCES : PARTITION", "PARTITION : 0"},
         [&] { return !P().Processes.Partition; },
         "PARTITION present wins over SINKS_SOURCES"},
        {{"CONVECTION_UP_DC : 0", "ADVECTION_UP_DC : 1"},
         [&] { return AD().AdvectionUpDC == 0.0f; },
         "CONVECTION_UP_DC wins"},
        {{"ADVECTION_H_IMP_EXP : 1", "CONVECTION_H_IMP_EXP : 0"},
         [&] { return AD().AdvectionHImpExp == 0.0f; },
         "CONVECTION_H_IMP_EXP wins"},
        {{"CONVECTION_V_IMP_EXP : 1", "ADVECTION_V_IMP_EXP : 0"},
         [&] { return AD().AdvectionVImpExp == 1.0f; },
         "CONVECTION_V_IMP_EXP wins"},
        {{"CONVECTION_UP_DC : 7"}, [&] { return AD().AdvectionUpDC == 0.0f; }, "CONVECTION_UP_DC alone"},
        {{"FREEVERT_IMPEXP_CONV : 0", "FREEVERT_IMPEXP_ADV : 1"},
         [&] { return FV().FreeVertImpExp == 0; },
         "FREEVERT_IMPEXP_CONV wins"},
        {{"FREEVERT_IMPEXP_CONV : 1"},
         [&] { return FV().FreeVertImpExp == 1; },
         "FREEVERT_IMPEXP_CONV alone"},
        {{"OUTPUT_TIME : 0 3600"}, [&] { return P().Output.OutputHDF; }, "OUTPUT_TIME asks for HDF output"},
        {{"OUTPUT_TIME :"}, [&] { return P().Output.OutputHDF; }, "OUTPUT_TIME's value is not used"},
        {{"OUTPUT_TIME : 0 3600", "OUTPUT_HDF : 0"},
         [&] { return !P().Output.OutputHDF; },
         "OUTPUT_HDF present wins over OUTPUT_TIME"},
        {{"DT_OUTPUT_TIME : 3600"}, [&] { return !P().Output.OutputHDF; }, "only OUTPUT_TIME itself counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, because a switch turned on by one case would otherwise remain on
        // for the next.
        ResetRecords();
        Read("oxygen", c.lines);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(ReadPropertyBlock, TemperatureAndSalinityUnitsAreFixed) {
    Read("temperature", {"UNITS : K"});
    // The literal is split, so the hex escape stops before 'C' instead of taking it as a further
    // hex digit. Temperature ignores the UNITS given.
    EXPECT_EQ(P().Identity.Units,
              "\xBA"
              "C");
    Read("salinity", {"UNITS : mg/l"});
    EXPECT_EQ(P().Identity.Units, "psu");
    // Salinity gets its fixed units even when the block has no UNITS line.
    Read("salinity", {});
    EXPECT_EQ(P().Identity.Units, "psu");
    Read("oxygen", {"UNITS : mg O2/l"});
    EXPECT_EQ(P().Identity.Units, "mg O2/l");
}

TEST_F(ReadPropertyBlock, ParticulateAndSPMNeedACapableName) {
    struct Case {
        const char* name;
        bool particulate, spm;
    };
    // "sediment" alone allows neither switch although "cohesive sediment" allows both, so the word
    // sediment by itself does not qualify a name.
    const Case cases[] = {{"oxygen", false, false},
                          {"cohesive sediment", true, true},
                          {"particulate arsenic", true, false},
                          {"phytoplankton", false, true},
                          {"sediment", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.name, {"PARTICULATE : 1", "SPM : 1"});
        EXPECT_EQ(P().Identity.Particulate, c.particulate);
        EXPECT_EQ(P().Identity.SPM, c.spm);
    }
}

TEST_F(ReadPropertyBlock, BoundaryConditionSetsTheFlagOfItsCode) {
    struct Case {
        const char* value;
        float code;
        int flag;
    };
    // Codes 1 to 6 set flag index code-1, and 8 sets index 6. Codes 7, 0 and 9 fall back to index
    // 0. "2.7" is cut to 2, which sets index 1.
    const Case cases[] = {{"1", 1, 0}, {"2", 2, 1}, {"3", 3, 2}, {"4", 4, 3}, {"5", 5, 4},  {"6", 6, 5},
                          {"8", 8, 6}, {"7", 7, 0}, {"0", 0, 0}, {"9", 9, 0}, {"2.7", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Read("oxygen", {std::string("BOUNDARY_CONDITION : ") + c.value});
        EXPECT_EQ(AD().BoundaryCondition, c.code);
        // The array starts all false with one flag set, so exactly one flag is expected.
        std::array<bool, 7> expected{};
        expected[c.flag] = true;
        EXPECT_EQ(AD().BoundaryConditionFlags, expected);
    }
}

TEST_F(ReadPropertyBlock, ReadsTheFileMethod) {
    Read("oxygen", {"INITIALIZATION_METHOD : FILE", "FILENAME : /data/o2.hdf", "UPWARDS_DOWNWARDS : 2",
                    "ONE_VERTICAL_PROFILE : 5"});
    EXPECT_TRUE(P().Initialization.MethodFile);
    EXPECT_EQ(P().Initialization.InitialFileName, "/data/o2.hdf");
    EXPECT_EQ(P().Initialization.UpwardsDownwards, 2);
    // A value of 5 is stored as 1. Without the two keywords, UpwardsDownwards is 1 and
    // OneVerticalProfile is 0.
    EXPECT_EQ(P().Initialization.OneVerticalProfile, 1);
    Read("oxygen", {"INITIALIZATION_METHOD : FILE", "FILENAME : a.hdf"});
    EXPECT_EQ(P().Initialization.UpwardsDownwards, 1);
    EXPECT_EQ(P().Initialization.OneVerticalProfile, 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ReadPropertyBlock, AnUnknownMethodSetsNoFlagAndReadsNoMethodKeyword) {
    // Methods match only in capitals. "constant" is stored but sets no flag, and none of the
    // method's keywords, nor the boundary ones, are read.
    Read("oxygen", {"INITIALIZATION_METHOD : constant", "DEFAULTVALUE : 7", "FILENAME : x"});
    EXPECT_EQ(P().Initialization.InitializationMethod, "constant");
    EXPECT_FALSE(P().Initialization.MethodConstant || P().Initialization.MethodBoxes ||
                 P().Initialization.MethodLayers || P().Initialization.MethodFile);
    EXPECT_EQ(P().Initialization.DefaultValue, 0.0f);
    EXPECT_EQ(P().Initialization.BoxesFileName, "");
    EXPECT_EQ(P().Initialization.BoundaryInitialization, "INTERIOR");
}

TEST_F(ReadPropertyBlock, AnOldPropertyReadsNoInitializationMethod) {
    // With OLD on, only MIN_VALUE is taken here. The method and boundary keywords are skipped, so
    // LAYERS without concentrations raises no warning.
    Read("oxygen", {"OLD : 1", "MIN_VALUE : 2", "INITIALIZATION_METHOD : LAYERS",
                    "BOUNDARY_INITIALIZATION : EXTERIOR", "DEFAULTBOUNDARY : 4"});
    EXPECT_TRUE(P().Initialization.Old);
    EXPECT_EQ(P().Initialization.MinValue, 2.0f);
    EXPECT_EQ(P().Initialization.InitializationMethod, "");
    EXPECT_FALSE(P().Initialization.MethodLayers);
    EXPECT_EQ(P().Initialization.BoundaryInitialization, "");
    EXPECT_EQ(P().Initialization.DefaultBoundary, 0.0f);
    EXPECT_TRUE(messages.messages.empty());  // no layers warning either
}

TEST_F(ReadPropertyBlock, NotSetValueReadsAsNotSet) {
    // Three spellings of the sentinel, including a plain integer, are all expected to read as
    // exactly NotSetValue.
    Read("oxygen", {"MIN_VALUE : -9.9E+16", "WS_VALUE : -9.9E16", "DT_INTERVAL : -99000000000000000"});
    EXPECT_EQ(P().Initialization.MinValue, NotSetValue);
    EXPECT_EQ(FV().WSValue, NotSetValue);
    EXPECT_FALSE(FV().ConstantWS);
    EXPECT_EQ(P().Processes.DTInterval, NotSetValue);
}

// The warnings are exclamation boxes in the order of the reading, and the read
// goes on after each.
TEST_F(ReadPropertyBlock, WarnsAboutMissingFilesAndValuesAndGoesOn) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> warnings;
    };
    // Both boxes warnings start with this prefix.
    const std::string boxes = "Property oxygen is to be initialized by boxes method. ";
    // Warnings come in reading order: the boxes file before the concentrations, and the statistics
    // file after the method warnings. A FILENAME of only spaces counts as missing.
    const Case cases[] = {
        {"boxes without file or concentrations",
         {"INITIALIZATION_METHOD : BOXES", "DEFAULTVALUE : 3", "TIME_SERIE : 1"},
         {boxes + "Please specify boxes file path.", boxes + "Boxes concentrations must be set."}},
        {"boxes without concentrations",
         {"INITIALIZATION_METHOD : BOXES", "FILENAME : b.dat", "DEFAULTVALUE : 3", "TIME_SERIE : 1"},
         {boxes + "Boxes concentrations must be set."}},
        {"boxes with an empty file name",
         {"INITIALIZATION_METHOD : BOXES", "FILENAME :   ", "BOXESCONCENTRATION : 1", "DEFAULTVALUE : 3",
          "TIME_SERIE : 1"},
         {boxes + "Please specify boxes file path."}},
        {"layers without concentrations",
         {"INITIALIZATION_METHOD : LAYERS", "DEFAULTVALUE : 3", "TIME_SERIE : 1"},
         {"Property oxygen is to be initialized by layers method. Layers concentrations must be set."}},
        {"file without a file",
         {"INITIALIZATION_METHOD : FILE", "DEFAULTVALUE : 3", "TIME_SERIE : 1"},
         {"Property oxygen is to be initialized by file method. Please specify file path."}},
        {"statistics without a file and boxes without anything",
         {"STATISTICS : 1", "INITIALIZATION_METHOD : BOXES", "DEFAULTVALUE : 3", "TIME_SERIE : 1"},
         {boxes + "Please specify boxes file path.", boxes + "Boxes concentrations must be set.",
          "Property oxygen has Statistics option on but no file was set. Please specify file path."}},
        {"statistics off without a file", {"STATISTICS : 0", "TIME_SERIE : 1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and records are cleared for each case, so each one shows only its own warnings.
        messages.messages.clear();
        ResetRecords();
        Read("oxygen", c.lines);
        EXPECT_EQ(messages.texts(), c.warnings);
        for (const auto& m : messages.messages) {
            EXPECT_EQ(m.icon, MessageIcon::Exclamation);
            EXPECT_EQ(m.buttons, MessageButtons::Ok);
            EXPECT_EQ(m.caption, "Tavro Selvane");
        }
        // The read went on to the end of the block.
        EXPECT_TRUE(P().Output.TimeSerie);
        if (P().Initialization.MethodBoxes) {
            // DEFAULTVALUE is checked only for the boxes cases, where it follows the warned-about
            // lines.
            EXPECT_EQ(P().Initialization.DefaultValue, 3.0f);
        }
    }
}

// The current records are never cleared: what a block does not reach keeps
// the value of the property read before.
TEST_F(ReadPropertyBlock, FieldsTheBlockDoesNotReachKeepTheEarlierPropertysValues) {
    Read("cohesive sediment",
         {"INITIALIZATION_METHOD : BOXES", "FILENAME : boxes.dat", "BOXESCONCENTRATION : 1 2",
          "DEFAULTVALUE : 5", "BOUNDARY_INITIALIZATION : EXTERIOR", "DEFAULTBOUNDARY : 7", "DISCHARGES : 1",
          "DISCHARGES_TRACKING : 1", "SURFACE_FLUXES : 1", "IRRIGATION : 1", "VERTICAL_MOVEMENT : 1",
          "SALTINT : 1", "SALTINTVALUE : 6", "STATISTICS : 1", "STATISTICS_FILE : first.hdf"});
    // ISCoef is set directly, because the reader never takes it from the file.
    ModuleProperty_CurrentProperty().Identity.ISCoef = 0.001f;  // as the editor sets it

    // A second property whose switches are off and whose method is another.
    ReadNext("oxygen", {"INITIALIZATION_METHOD : CONSTANT", "DISCHARGES : 0", "DISCHARGES_TRACKING : 0",
                        "SURFACE_FLUXES : 0", "IRRIGATION : 0", "SALTINT : 0", "SALTINTVALUE : 9",
                        "STATISTICS : 0", "STATISTICS_FILE : second.hdf", "DEFAULTBOUNDARY : 8"});
    const PropertyRecord& p = P();
    EXPECT_EQ(p.Identity.Name, "oxygen");
    EXPECT_EQ(p.Identity.ISCoef, 0.001f);
    EXPECT_TRUE(p.Initialization.MethodConstant);
    // Reading a method sets its own flag without clearing the others, so BOXES from the first read
    // stays on.
    EXPECT_TRUE(p.Initialization.MethodBoxes);  // only the flag of the method read is set
    EXPECT_EQ(p.Initialization.BoxesFileName, "boxes.dat");
    EXPECT_EQ(p.Initialization.BoxesConcentration, "1 2");
    EXPECT_EQ(p.Initialization.DefaultValue, 0.0f);  // read again for CONSTANT
    EXPECT_EQ(p.Initialization.BoundaryInitialization, "INTERIOR");
    EXPECT_EQ(p.Initialization.DefaultBoundary, 7.0f);  // read only for EXTERIOR
    // The dependent keywords DISCHARGES_TRACKING, IRRIGATION, SALTINTVALUE and STATISTICS_FILE are
    // only read when their switch is on. With the switches off, their values stay from the first
    // property.
    EXPECT_FALSE(p.Processes.Discharges);
    EXPECT_TRUE(p.Processes.DischargesTracking);
    EXPECT_FALSE(p.Processes.SurfaceFluxes);
    EXPECT_TRUE(p.Processes.Irrigation);
    EXPECT_FALSE(FV().SaltInt);
    EXPECT_EQ(FV().SaltIntValue, 6.0f);
    EXPECT_FALSE(p.Output.Statistics);
    EXPECT_EQ(p.Output.StatisticsFile, "first.hdf");

    // An OLD property keeps the whole method part of the one before.
    ReadNext("phytoplankton", {"OLD : 1", "INITIALIZATION_METHOD : FILE", "FILENAME : f.hdf"});
    // The method stays CONSTANT from the previous read, and FILE is ignored.
    EXPECT_EQ(P().Initialization.InitializationMethod, "CONSTANT");
    EXPECT_FALSE(P().Initialization.MethodFile);
    EXPECT_EQ(P().Initialization.InitialFileName, "");
    EXPECT_EQ(P().Initialization.BoxesFileName, "boxes.dat");
}

TEST_F(ReadPropertyBlock, ReadsTheNamedBlockAmongOthers) {
    // The text holds three blocks with a global KL line between two of them, so the read must take
    // only the oxygen block.
    load(BlockText("salinity", {"TIME_SERIE : 1", "DESCRIPTION : salt"}) + "KL : 9\n" +
         BlockText("oxygen", {"DESCRIPTION : o2"}) + BlockText("temperature", {"BOX_TIME_SERIE : 1"}));
    ModuleProperty_ReadPropertyBlock("oxygen");
    EXPECT_EQ(P().Identity.Description, "o2");
    // The salinity and temperature switches in the neighbouring blocks are not taken.
    EXPECT_FALSE(P().Output.TimeSerie);
    EXPECT_FALSE(P().Output.BoxTimeSerie);
    EXPECT_EQ(FV().KL, 0.006f);  // a global line is not part of the block
}

TEST(SetBoundaryConditionFlags, ClearsTheOthers) {
    ModuleProperty_Reset();
    // Every flag is set first, so the check shows that the call clears them.
    ModuleProperty_CurrentAdvectionDiffusion().BoundaryConditionFlags.fill(true);
    // Code 6 sets index 5.
    ModuleProperty_SetBoundaryConditionFlags(6);
    EXPECT_EQ(ModuleProperty_CurrentAdvectionDiffusion().BoundaryConditionFlags,
              (std::array<bool, 7>{false, false, false, false, false, true, false}));
    // A negative code falls back to index 0, like the other codes outside the mapping.
    ModuleProperty_SetBoundaryConditionFlags(-3);
    EXPECT_EQ(ModuleProperty_CurrentAdvectionDiffusion().BoundaryConditionFlags,
              (std::array<bool, 7>{true, false, false, false, false, false, false}));
}
