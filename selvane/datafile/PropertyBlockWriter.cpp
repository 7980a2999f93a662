/*
 * Turns the three current property records back into the lines of one property block. It hands
 * them to ModuleDataHandler_ReplacePropertyBlock under the property's name.
 * BuildPropertyBlockLines writes the begin tag, identity, initialization, processes, output and
 * end tag in a fixed order, one keyword line per value. Numbers go in the short decimal form and
 * switches as 1 or 0. Texts are flattened to one line with block tags removed. Fields behind an
 * off switch, an OLD flag or a NotSetValue are left out of the block.
 */
#include "datafile/PropertyBlockWriter.h"

#include "datafile/DataFileImage.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/KeywordLine.h"
#include "datafile/NumberFormat.h"

#include <algorithm>
#include <string_view>

namespace selvane {
namespace {

// A line holding a block tag begins or ends a block wherever the tag stands,
// so a tag inside a value would cut the written block in two. Removing one
// tag can join the text around it into another, hence the loop.
void RemoveBlockTags(std::string& text) {
    constexpr std::string_view tags[] = {BeginPropertyTag, EndPropertyTag};
    // Repeats whole passes until one removes nothing; each removal shortens the text, so the loop
    // ends.
    for (bool removed = true; removed;) {
        removed = false;
        for (const std::string_view tag : tags) {
            // Each pass removes the first occurrence of each tag; later occurrences fall to
            // following passes.
            if (const auto at = text.find(tag); at != std::string::npos) {
                text.erase(at, tag.size());
                removed = true;
            }
        }
    }
}

// Text as written: a line break would split the block in the file, so it
// becomes a blank, and block tags are dropped; then leading and trailing
// blanks are removed.
std::string TextValue(std::string text) {
    // CR and LF each become a blank, so a CR LF pair gives two blanks.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    RemoveBlockTags(text);
    // Trimmed last, so blanks left at either end by replaced breaks or removed tags go too.
    return TrimBlanks(text);
}

// Collects the block's lines in writing order; each Tag, Text, Number or Switch call appends
// exactly one line.
class BlockLines {
public:
    void Tag(std::string_view tag) { lines.emplace_back(tag); }
    void Text(const std::string& keyword, const std::string& value) {
        lines.push_back(ModuleDataHandler_BuildKeywordLine(keyword, TextValue(value)));
    }
    void Number(const std::string& keyword, double value) {
        lines.push_back(ModuleDataHandler_BuildKeywordLine(keyword, FormatShortDecimal(value)));
    }
    void Switch(const std::string& keyword, bool on) {
        // Written as 1 or 0, matching the reader's rule that only 1 is on.
        lines.push_back(ModuleDataHandler_BuildKeywordLine(keyword, on ? "1" : "0"));
    }
    std::vector<std::string> lines;
};

// Writes the fields of the first set flag only, checked in the order CONSTANT, BOXES, LAYERS,
// FILE.
void WriteMethodLines(BlockLines& block, const PropertyInitialization& init) {
    if (init.MethodConstant) {
        block.Number("DEFAULTVALUE", init.DefaultValue);
    } else if (init.MethodBoxes) {
        block.Number("DEFAULTVALUE", init.DefaultValue);
        block.Text("FILENAME", init.BoxesFileName);
        block.Text("BOXESCONCENTRATION", init.BoxesConcentration);
    } else if (init.MethodLayers) {
        block.Text("LAYERSCONCENTRATION", init.LayersConcentration);
    } else if (init.MethodFile) {
        block.Text("FILENAME", init.InitialFileName);
        // Integer fields go through the number form, so 1 is written "1" and -1 "-1".
        block.Number("UPWARDS_DOWNWARDS", init.UpwardsDownwards);
        block.Number("ONE_VERTICAL_PROFILE", init.OneVerticalProfile);
    }
}

// Each set flag overwrites the word, so the last set flag gives it.
std::string MethodWord(const PropertyInitialization& init) {
    // No flag set gives an empty word; with several set, FILE beats LAYERS, which beats BOXES,
    // which beats CONSTANT.
    std::string word;
    if (init.MethodConstant) word = "CONSTANT";
    if (init.MethodBoxes) word = "BOXES";
    if (init.MethodLayers) word = "LAYERS";
    if (init.MethodFile) word = "FILE";
    return word;
}

}  // namespace

std::vector<std::string> BuildPropertyBlockLines(const PropertyRecord& Property,
                                                 const AdvectionDiffusionRecord& AdvectionDiffusion,
                                                 const FreeVerticalMovementRecord& FreeVerticalMovement) {
    const PropertyIdentity& identity = Property.Identity;
    const PropertyInitialization& init = Property.Initialization;
    const PropertyProcesses& processes = Property.Processes;
    const PropertyOutput& output = Property.Output;
    const AdvectionDiffusionRecord& ad = AdvectionDiffusion;
    const FreeVerticalMovementRecord& fv = FreeVerticalMovement;

    BlockLines block;
    block.Tag(BeginPropertyTag);
    block.Text("NAME", identity.Name);
    block.Text("UNITS", identity.Units);
    // An empty description is left out, so reading back gives the reader's default description.
    if (!identity.Description.empty()) block.Text("DESCRIPTION", identity.Description);
    block.Number("IS_COEF", identity.ISCoef);
    block.Switch("PARTICULATE", identity.Particulate);
    block.Switch("SPM", identity.SPM);
    if (init.MinValue != NotSetValue) block.Number("MIN_VALUE", init.MinValue);

    block.Switch("OLD", init.Old);
    // Nothing of the method or boundary is written for an OLD property, matching the reader, which
    // skips them.
    if (!init.Old) {
        block.Text("INITIALIZATION_METHOD", MethodWord(init));
        WriteMethodLines(block, init);
        // BOUNDARY_INITIALIZATION goes out only together with a set DefaultBoundary.
        if (init.DefaultBoundary != NotSetValue) {
            block.Text("BOUNDARY_INITIALIZATION", init.BoundaryInitialization);
            block.Number("DEFAULTBOUNDARY", init.DefaultBoundary);
        }
    }

    block.Switch("ADVECTION_DIFFUSION", processes.AdvectionDiffusion);
    // These values are written only with the switch on, though the reader reads them whether the
    // switch is on or off.
    if (processes.AdvectionDiffusion) {
        block.Switch("ADV_DIF_NUM_STABILITY", ad.AdvDifNumStability);
        block.Number("BOUNDARY_CONDITION", ad.BoundaryCondition);
        block.Number("SCHMIDT_NUMBER_H", ad.SchmidtNumberH);
        block.Number("SCHMIDT_COEF_V", ad.SchmidtCoefV);
        block.Number("SCHMIDT_BACKGROUND_V", ad.SchmidtBackgroundV);
        // Only the newer ADVECTION_* names are written; a weight of 1.0 goes out as "1".
        block.Number("ADVECTION_UP_DC", ad.AdvectionUpDC);
        block.Number("ADVECTION_H_IMP_EXP", ad.AdvectionHImpExp);
        block.Number("ADVECTION_V_IMP_EXP", ad.AdvectionVImpExp);
        block.Number("DIFFUSION_V_IMP_EXP", ad.DiffusionVImpExp);
        block.Switch("NULLDIF", ad.NullDif);
        block.Number("DECAY_TIME", ad.DecayTime);
    }

    block.Switch("DISCHARGES", processes.Discharges);
    if (processes.Discharges) block.Switch("DISCHARGES_TRACKING", processes.DischargesTracking);

    block.Switch("VERTICAL_MOVEMENT", processes.VerticalMovement);
    if (processes.VerticalMovement) {
        // WS_VALUE only with ConstantWS, the condition the reader derives from WS_VALUE.
        if (fv.ConstantWS) block.Number("WS_VALUE", fv.WSValue);
        if (fv.SaltInt) {
            block.Switch("SALTINT", true);
            block.Number("SALTINTVALUE", fv.SaltIntValue);
        }
        block.Number("CHS", fv.CHS);
        block.Number("KL", fv.KL);
        block.Number("KL1", fv.KL1);
        block.Number("ML", fv.ML);
        block.Number("M", fv.M);
        block.Number("FREEVERT_IMPEXP_ADV", fv.FreeVertImpExp);
    }

    block.Switch("SURFACE_FLUXES", processes.SurfaceFluxes);
    if (processes.SurfaceFluxes) block.Switch("IRRIGATION", processes.Irrigation);
    block.Switch("BOTTOM_FLUXES", processes.BottomFluxes);
    block.Switch("DATA_ASSIMILATION", processes.DataAssimilation);
    block.Switch("SED_INTERFACE", processes.SedInterface);
    // PARTITION and WATER_QUALITY are always written, so reading back never falls to
    // SINKS_SOURCES.
    block.Switch("PARTITION", processes.Partition);
    block.Switch("WATER_QUALITY", processes.WaterQuality);
    // Keeps the leading zero: 0.5 is written "0.5", not ".5".
    if (processes.DTInterval != NotSetValue)
        block.lines.push_back(ModuleDataHandler_BuildKeywordLine(
            "DT_INTERVAL", FormatShortDecimalWithLeadingZero(processes.DTInterval)));

    block.Switch("TIME_SERIE", output.TimeSerie);
    block.Switch("BOX_TIME_SERIE", output.BoxTimeSerie);
    // OUTPUT_HDF appears only when on; absent, the reader looks for OUTPUT_TIME, which this writer
    // never writes, so it reads off.
    if (output.OutputHDF) block.Switch("OUTPUT_HDF", true);
    if (output.Statistics) {
        block.Switch("STATISTICS", true);
        block.Text("STATISTICS_FILE", output.StatisticsFile);
    }
    block.Tag(EndPropertyTag);
    return block.lines;
}

// Builds from the current records and replaces the block of the same name in the image, returning
// what the replacement returns.
bool ModuleProperty_WritePropertyBlock() {
    const PropertyRecord& property = ModuleProperty_CurrentProperty();
    const std::vector<std::string> lines = BuildPropertyBlockLines(
        property, ModuleProperty_CurrentAdvectionDiffusion(), ModuleProperty_CurrentFreeVerticalMovement());
    return ModuleDataHandler_ReplacePropertyBlock(property.Identity.Name, lines);
}

}  // namespace selvane
