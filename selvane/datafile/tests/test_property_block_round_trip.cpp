// A property written by the block writer and read back by the block reader
// gives the same records, except where the file cannot carry a field:
//   - IS_COEF is written but never read (reads back as the reset value 0);
//   - an empty description is not written and reads back as
//     "No description was given."; texts are written trimmed of blanks;
//   - fields behind a switch that is off are not written and read back as
//     their reset or reader-default values: the advection-diffusion options
//     (ADVECTION_DIFFUSION off), the settling options (VERTICAL_MOVEMENT off),
//     WS_VALUE (no constant settling velocity), SALTINTVALUE (SALTINT off),
//     DISCHARGES_TRACKING, IRRIGATION, STATISTICS_FILE;
//   - an OLD property writes no initialization method, method lines or
//     boundary lines; any property writes only its own method's lines;
//   - DEFAULTBOUNDARY is read only for EXTERIOR, and neither boundary line is
//     written while the default boundary value is not set.
// ExpectedAfterReadBack applies exactly these rules; everything else must come
// back unchanged, numbers to the bit.

#include "DataFileTestSupport.h"
#include "DefaultRecords.h"
#include "MessageRecorder.h"
#include "datafile/PropertyBlockReader.h"
#include "datafile/PropertyBlockWriter.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <random>
#include <set>
#include <string>

using namespace selvane;
using selvane::test::Records;

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What reading the written block back into reset records gives.
Records ExpectedAfterReadBack(const Records& written) {
    Records e = written;
    const Records reset;
    PropertyIdentity& id = e.property.Identity;
    PropertyInitialization& init = e.property.Initialization;
    PropertyProcesses& processes = e.property.Processes;
    PropertyOutput& output = e.property.Output;

    id.Name = Trimmed(id.Name);
    id.Units = Trimmed(id.Units);
    id.Description = id.Description.empty() ? "No description was given." : Trimmed(id.Description);
    id.ISCoef = reset.property.Identity.ISCoef;

    const PropertyInitialization writtenInit = init;
    init = reset.property.Initialization;
    init.Old = writtenInit.Old;
    init.MinValue = writtenInit.MinValue;
    if (!writtenInit.Old) {
        if (writtenInit.MethodConstant) {
            init.InitializationMethod = "CONSTANT";
            init.MethodConstant = true;
            init.DefaultValue = writtenInit.DefaultValue;
        } else if (writtenInit.MethodBoxes) {
            init.InitializationMethod = "BOXES";
            init.MethodBoxes = true;
            init.DefaultValue = writtenInit.DefaultValue;
            init.BoxesFileName = Trimmed(writtenInit.BoxesFileName);
            init.BoxesConcentration = Trimmed(writtenInit.BoxesConcentration);
        } else if (writtenInit.MethodLayers) {
            init.InitializationMethod = "LAYERS";
            init.MethodLayers = true;
            init.LayersConcentration = Trimmed(writtenInit.LayersConcentration);
        } else if (writtenInit.MethodFile) {
            init.InitializationMethod = "FILE";
            init.MethodFile = true;
            init.InitialFileName = Trimmed(writtenInit.InitialFileName);
            init.UpwardsDownwards = writtenInit.UpwardsDownwards;
            init.OneVerticalProfile = writtenInit.OneVerticalProfile;
        }
        init.BoundaryInitialization = "INTERIOR";
        if (writtenInit.DefaultBoundary != NotSetValue) {
            init.BoundaryInitialization = Trimmed(writtenInit.BoundaryInitialization);
            if (init.BoundaryInitialization == "EXTERIOR") init.DefaultBoundary = writtenInit.DefaultBoundary;
        }
    }

    if (!processes.AdvectionDiffusion) e.advectionDiffusion = test::DefaultAdvectionDiffusion();
    e.advectionDiffusion.BoundaryConditionFlags = {};
    for (std::size_t i = 0; i < BoundaryConditionCodes.size(); ++i)
        e.advectionDiffusion.BoundaryConditionFlags[i] =
            e.advectionDiffusion.BoundaryCondition == BoundaryConditionCodes[i];

    FreeVerticalMovementRecord& fv = e.freeVerticalMovement;
    if (!processes.VerticalMovement) {
        fv = reset.freeVerticalMovement;
        fv.CHS = 4;
        fv.KL = 0.006f;
        fv.KL1 = 0.1f;
        fv.M = 1;
        fv.ML = 4.65f;
    }
    if (!processes.VerticalMovement || !written.freeVerticalMovement.ConstantWS) fv.WSValue = NotSetValue;
    fv.ConstantWS = fv.WSValue != NotSetValue;
    if (!fv.SaltInt) fv.SaltIntValue = reset.freeVerticalMovement.SaltIntValue;

    if (!processes.Discharges) processes.DischargesTracking = false;
    if (!processes.SurfaceFluxes) processes.Irrigation = false;
    output.StatisticsFile = output.Statistics ? Trimmed(output.StatisticsFile) : "";
    return e;
}

#define EXPECT_SAME(field) EXPECT_EQ(actual.field, expected.field) << #field

void ExpectSameRecords(const Records& actual, const Records& expected) {
    EXPECT_SAME(property.Identity.Name);
    EXPECT_SAME(property.Identity.Description);
    EXPECT_SAME(property.Identity.Units);
    EXPECT_SAME(property.Identity.ISCoef);
    EXPECT_SAME(property.Identity.Particulate);
    EXPECT_SAME(property.Identity.SPM);
    EXPECT_SAME(property.Initialization.InitializationMethod);
    EXPECT_SAME(property.Initialization.DefaultValue);
    EXPECT_SAME(property.Initialization.MinValue);
    EXPECT_SAME(property.Initialization.Old);
    EXPECT_SAME(property.Initialization.MethodConstant);
    EXPECT_SAME(property.Initialization.MethodBoxes);
    EXPECT_SAME(property.Initialization.MethodLayers);
    EXPECT_SAME(property.Initialization.MethodFile);
    EXPECT_SAME(property.Initialization.BoundaryInitialization);
    EXPECT_SAME(property.Initialization.DefaultBoundary);
    EXPECT_SAME(property.Initialization.BoxesFileName);
    EXPECT_SAME(property.Initialization.BoxesConcentration);
    EXPECT_SAME(property.Initialization.LayersConcentration);
    EXPECT_SAME(property.Initialization.InitialFileName);
    EXPECT_SAME(property.Initialization.UpwardsDownwards);
    EXPECT_SAME(property.Initialization.OneVerticalProfile);
    EXPECT_SAME(property.Processes.DTInterval);
    EXPECT_SAME(property.Processes.VerticalMovement);
    EXPECT_SAME(property.Processes.AdvectionDiffusion);
    EXPECT_SAME(property.Processes.Discharges);
    EXPECT_SAME(property.Processes.SurfaceFluxes);
    EXPECT_SAME(property.Processes.BottomFluxes);
    EXPECT_SAME(property.Processes.DataAssimilation);
    EXPECT_SAME(property.Processes.SedInterface);
    EXPECT_SAME(property.Processes.WaterQuality);
    EXPECT_SAME(property.Processes.Partition);
    EXPECT_SAME(property.Processes.DischargesTracking);
    EXPECT_SAME(property.Processes.Irrigation);
    EXPECT_SAME(property.Output.TimeSerie);
    EXPECT_SAME(property.Output.BoxTimeSerie);
    EXPECT_SAME(property.Output.OutputHDF);
    EXPECT_SAME(property.Output.Statistics);
    EXPECT_SAME(property.Output.StatisticsFile);
    EXPECT_SAME(advectionDiffusion.DecayTime);
    EXPECT_SAME(advectionDiffusion.BoundaryCondition);
    EXPECT_SAME(advectionDiffusion.SchmidtNumberH);
    EXPECT_SAME(advectionDiffusion.SchmidtCoefV);
    EXPECT_SAME(advectionDiffusion.SchmidtBackgroundV);
    EXPECT_SAME(advectionDiffusion.AdvectionUpDC);
    EXPECT_SAME(advectionDiffusion.AdvectionVImpExp);
    EXPECT_SAME(advectionDiffusion.DiffusionVImpExp);
    EXPECT_SAME(advectionDiffusion.AdvectionHImpExp);
    EXPECT_SAME(advectionDiffusion.NullDif);
    EXPECT_SAME(advectionDiffusion.AdvDifNumStability);
    EXPECT_SAME(advectionDiffusion.BoundaryConditionFlags);
    EXPECT_SAME(freeVerticalMovement.WSValue);
    EXPECT_SAME(freeVerticalMovement.ConstantWS);
    EXPECT_SAME(freeVerticalMovement.CHS);
    EXPECT_SAME(freeVerticalMovement.KL);
    EXPECT_SAME(freeVerticalMovement.KL1);
    EXPECT_SAME(freeVerticalMovement.M);
    EXPECT_SAME(freeVerticalMovement.ML);
    EXPECT_SAME(freeVerticalMovement.FreeVertImpExp);
    EXPECT_SAME(freeVerticalMovement.SaltInt);
    EXPECT_SAME(freeVerticalMovement.SaltIntValue);
}

#undef EXPECT_SAME

// Random records as the editor leaves them: exactly one method flag, switches
// of particulate and SPM only on capable names, the fixed units of
// temperature and salinity, numbers typed as decimals of at most 7 digits.
class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : random(seed) {}

    Records Next() {
        Records r;
        PropertyRecord& p = r.property;
        p.Identity.Name = std::string(PropertyCatalogueNames()[Int(0, PropertyCatalogueSize - 1)]);
        p.Identity.Units = p.Identity.Name == "temperature" ? TemperatureUnits
                           : p.Identity.Name == "salinity"  ? SalinityUnits
                                                            : Text();
        p.Identity.Description = Chance(5) ? "" : Chance(5) ? "   " : Text();
        p.Identity.ISCoef = Number();
        p.Identity.Particulate = Flag() && ModuleGlobalData_CanBeParticulate(p.Identity.Name);
        p.Identity.SPM = Flag() && ModuleGlobalData_CanBeSPM(p.Identity.Name);

        PropertyInitialization& init = p.Initialization;
        init.Old = Chance(5);
        init.MinValue = Chance(3) ? NotSetValue : Number();
        const int method = Int(0, 3);
        init.MethodConstant = method == 0;
        init.MethodBoxes = method == 1;
        init.MethodLayers = method == 2;
        init.MethodFile = method == 3;
        init.InitializationMethod = Text();  // the flags decide what is written
        init.DefaultValue = Number();
        init.BoundaryInitialization = Flag() ? "EXTERIOR" : "INTERIOR";
        init.DefaultBoundary = Chance(3) ? NotSetValue : Number();
        init.BoxesFileName = Text();
        init.BoxesConcentration = Text();
        init.LayersConcentration = Text();
        init.InitialFileName = Text();
        init.UpwardsDownwards = static_cast<std::int16_t>(Int(1, 2));
        init.OneVerticalProfile = static_cast<std::int16_t>(Int(0, 1));

        PropertyProcesses& pr = p.Processes;
        pr.DTInterval = Chance(3) ? NotSetValue : Number();
        for (bool* f : {&pr.VerticalMovement, &pr.AdvectionDiffusion, &pr.Discharges, &pr.SurfaceFluxes,
                        &pr.BottomFluxes, &pr.DataAssimilation, &pr.SedInterface, &pr.WaterQuality,
                        &pr.Partition, &pr.DischargesTracking, &pr.Irrigation, &p.Output.TimeSerie,
                        &p.Output.BoxTimeSerie, &p.Output.OutputHDF, &p.Output.Statistics})
            *f = Flag();
        p.Output.StatisticsFile = Text();

        AdvectionDiffusionRecord& ad = r.advectionDiffusion;
        ad.DecayTime = Number();
        ad.BoundaryCondition = BoundaryConditionCodes[Int(0, 6)];
        ad.SchmidtNumberH = Number();
        ad.SchmidtCoefV = Number();
        ad.SchmidtBackgroundV = Number();
        for (float* w : {&ad.AdvectionUpDC, &ad.AdvectionVImpExp, &ad.DiffusionVImpExp, &ad.AdvectionHImpExp})
            *w = Flag() ? 1.0f : 0.0f;
        ad.NullDif = Flag();
        ad.AdvDifNumStability = Flag();

        FreeVerticalMovementRecord& fv = r.freeVerticalMovement;
        fv.WSValue = Chance(3) ? NotSetValue : Number();
        fv.ConstantWS = fv.WSValue != NotSetValue;
        for (float* n : {&fv.CHS, &fv.KL, &fv.KL1, &fv.M, &fv.ML, &fv.SaltIntValue}) *n = Number();
        fv.FreeVertImpExp = static_cast<std::int16_t>(Int(0, 1));
        fv.SaltInt = Flag();
        return r;
    }

private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Flag() { return Int(0, 1) == 1; }
    bool Chance(int oneIn) { return Int(1, oneIn) == 1; }

    // A decimal of 1 to 7 significant digits, mostly of everyday size,
    // sometimes anywhere in the single range.
    float Number() {
        std::string decimal = Flag() ? "-" : "";
        const int digits = Int(1, 7);
        for (int i = 0; i < digits; ++i) decimal += static_cast<char>('0' + Int(i == 0 ? 1 : 0, 9));
        const int exponent = Chance(4) ? Int(-44, 38) - digits + 1 : Int(-6, 6) - digits + 1;
        decimal += "E" + std::to_string(exponent);
        float value = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
        return value;
    }

    // Latin-1 text of up to 60 characters, colons and inner blanks included,
    // sometimes with blanks around it.
    std::string Text() {
        std::string text;
        const int length = Int(1, 60);
        for (int i = 0; i < length; ++i) {
            int c = Int(0x20, 0x7E + (0xFF - 0xA0 + 1));
            if (c > 0x7E) c += 0xA0 - 0x7F;
            text += static_cast<char>(c);
        }
        if (Chance(4)) text = "  " + text + " ";
        return text;
    }

    std::mt19937 random;
};

class PropertyBlockRoundTrip : public test::DataFileTest {
protected:
    // Writes the records as the current property's block, resets the current
    // records and reads the block back.
    Records WriteAndReadBack(const Records& written) {
        written.MakeCurrent();
        ModuleProperty_WritePropertyBlock();

        ResetRecords();
        messages.messages.clear();
        ModuleProperty_ReadPropertyBlock(Trimmed(written.property.Identity.Name));
        return Records::Current();
    }

    test::MessageRecorder messages;
};

}  // namespace

TEST_F(PropertyBlockRoundTrip, RandomPropertiesReadBackAsWritten) {
    load("REFERENCE_DENSITY        : 1027\n");
    RandomRecords records(20261212);
    for (int i = 0; i < 300; ++i) {
        const Records written = records.Next();
        SCOPED_TRACE("property " + std::to_string(i) + ": " + written.property.Identity.Name);
        const Records read = WriteAndReadBack(written);
        ExpectSameRecords(read, ExpectedAfterReadBack(written));
        EXPECT_TRUE(messages.messages.empty()) << messages.texts().front();
        if (HasFailure()) break;
    }
    // Every property written stands in the file once.
    std::vector<std::string> names;
    ModuleDataHandler_GetPropertyNames(names);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
}

TEST_F(PropertyBlockRoundTrip, ExtremeNumbersReadBackExactly) {
    load("");
    // The largest, smallest normal and smallest subnormal singles to 7 digits,
    // and the values at the switches to the exponent form.
    for (float value : {3.402823E+38f, -3.402823E+38f, 1.175494E-38f, 1.401298E-45f, 1E-08f, -9.8E+16f,
                        9999999.0f, 1E+07f, 1.000001E-04f, 9.999999E-05f, 0.0f}) {
        SCOPED_TRACE(value);
        Records r;
        r.property.Identity.Name = "oxygen";
        r.property.Initialization.MethodConstant = true;
        r.property.Initialization.DefaultValue = value;
        r.property.Initialization.MinValue = value;
        r.property.Initialization.DefaultBoundary = value;
        r.property.Initialization.BoundaryInitialization = "EXTERIOR";
        r.property.Processes.DTInterval = value;
        r.property.Processes.AdvectionDiffusion = true;
        r.advectionDiffusion.DecayTime = value;
        r.advectionDiffusion.BoundaryCondition = 1;
        ExpectSameRecords(WriteAndReadBack(r), ExpectedAfterReadBack(r));
    }
}

// Every block of the sample data file, read into fresh records and written
// again, gives the very lines it was read from (IS_COEF is not read: it is
// taken over from the file as the editor would set it from the units).
TEST_F(PropertyBlockRoundTrip, SampleFileBlocksAreWrittenBackLineForLine) {
    const auto sample =
        std::filesystem::path(__FILE__).parent_path() / "../../../examples/WaterProperties.dat";
    const std::string bytes = test::readBytes(sample.string());
    ASSERT_FALSE(bytes.empty()) << sample;
    load(bytes);
    const DataFileImage& image = ModuleDataHandler_Image();
    ASSERT_FALSE(image.Blocks.empty());
    for (const DataBlock& block : image.Blocks) {
        SCOPED_TRACE(block.Name);
        ResetRecords();
        ModuleProperty_ReadPropertyBlock(block.Name);
        std::int16_t found = 0;
        GetData(nullptr, &ModuleProperty_CurrentProperty().Identity.ISCoef, nullptr, "IS_COEF", 0, ScopeBlock,
                block.Name, found);

        const std::vector<std::string> original(image.FileLines.begin() + block.BeginLine,
                                                image.FileLines.begin() + block.EndLine + 1);
        EXPECT_EQ(Records::Current().Lines(), original);
    }
    EXPECT_TRUE(messages.messages.empty());
}
