/*
 * Reads one property block of the data-file image into the current property, advection-diffusion
 * and free-vertical-movement records. Every helper looks its keyword up in block scope under the
 * name held in the current property's identity. So ReadIdentity must store the name before any
 * other part reader runs, and ModuleProperty_ReadPropertyBlock keeps that order. Some readers pass
 * a found flag and compare it with 1, falling back to an older keyword when it is not 1.
 */
#include "datafile/PropertyBlockReader.h"

#include "datafile/DataFile.h"
#include "datafile/MessageBox.h"
#include "datafile/PropertyCatalogue.h"
#include "datafile/PropertyRecords.h"

#include <algorithm>

namespace selvane {
namespace {

// The block being read is the one named in the current property record.
const std::string& BlockName() { return ModuleProperty_CurrentProperty().Identity.Name; }

// Found, when given, receives the look-up's found flag; callers test it against 1.
std::int16_t ReadInteger(const std::string& Keyword, std::int16_t Default, std::int16_t* Found = nullptr) {
    return GetInteger(ScopeBlock, BlockName(), Keyword, Default, Found);
}

float ReadSingle(const std::string& Keyword, float Default) {
    return GetSingle(ScopeBlock, BlockName(), Keyword, Default);
}

std::string ReadText(const std::string& Keyword, const std::string& Default, std::int16_t* Found = nullptr) {
    return GetText(ScopeBlock, BlockName(), Keyword, Default, Found);
}

// A switch is on only when its value is 1; 0, 2, -1 and absent (default 0)
// are off.
bool ReadSwitch(const std::string& Keyword, std::int16_t Default = 0) {
    return ReadInteger(Keyword, Default) == 1;
}

// A weight of the advection-diffusion record: 1 gives 1.0, anything else 0.0.
float WeightOf(std::int16_t Value) { return Value == 1 ? 1.0f : 0.0f; }

// The older keyword wins when the block holds it.
std::int16_t ReadOlderThenNewer(const std::string& Older, const std::string& Newer, std::int16_t Default) {
    // Starts at 0 so that anything but 1 after the look-up counts as absent.
    std::int16_t found = 0;
    const std::int16_t value = ReadInteger(Older, Default, &found);
    // With CONVECTION_UP_DC 0 and ADVECTION_UP_DC 1 in the block the result is 0; with only
    // ADVECTION_UP_DC 1 it is 1.
    return found == 1 ? value : ReadInteger(Newer, Default);
}

void Warn(const std::string& Text) { ShowMessage(Text, MessageIcon::Exclamation); }

// Gives e.g. "Property salinity is to be initialized by boxes method. ", whose trailing blank
// separates the advice the caller appends.
std::string InitializedBy(const std::string& Method) {
    return "Property " + BlockName() + " is to be initialized by " + Method + " method. ";
}

}  // namespace

void ModuleProperty_ReadPropertyBlock(const std::string& Name) {
    // Identity first: it stores Name, from which every later look-up takes the block name.
    ModuleProperty_ReadIdentity(Name);
    ModuleProperty_ReadInitialization();
    ModuleProperty_ReadProcesses();
    ModuleProperty_ReadOutput();
}

void ModuleProperty_ReadIdentity(const std::string& Name) {
    PropertyIdentity& identity = ModuleProperty_CurrentProperty().Identity;
    identity.Name = Name;
    identity.Units = ReadText("UNITS", ReaderDefault::Units);
    // Temperature and salinity get the fixed units whatever UNITS says.
    if (Name == "temperature") identity.Units = TemperatureUnits;
    if (Name == "salinity") identity.Units = SalinityUnits;
    identity.Description = ReadText("DESCRIPTION", ReaderDefault::Description);
    // Both must hold: PARTICULATE 1 for a name that ModuleGlobalData_CanBeParticulate refuses
    // reads as off; SPM likewise.
    identity.Particulate = ReadSwitch("PARTICULATE") && ModuleGlobalData_CanBeParticulate(Name);
    identity.SPM = ReadSwitch("SPM") && ModuleGlobalData_CanBeSPM(Name);
}

void ModuleProperty_ReadInitialization() {
    PropertyInitialization& init = ModuleProperty_CurrentProperty().Initialization;
    init.Old = ReadSwitch("OLD");
    init.MinValue = ReadSingle("MIN_VALUE", ReaderDefault::MinValue);
    // For an OLD property the method and boundary keywords are not read, and those fields keep
    // what the previous property left.
    if (init.Old) return;

    init.InitializationMethod = ReadText("INITIALIZATION_METHOD", ReaderDefault::InitializationMethod);
    const std::string& method = init.InitializationMethod;
    // Only the flag of the method read is set; the others keep their state.
    if (method == "CONSTANT") {
        init.MethodConstant = true;
        init.DefaultValue = ReadSingle("DEFAULTVALUE", ReaderDefault::DefaultValue);
    } else if (method == "BOXES") {
        init.MethodBoxes = true;
        init.BoxesFileName = ReadText("FILENAME", "");
        // The warning does not stop the read; the empty name is kept in the record.
        if (init.BoxesFileName.empty()) Warn(InitializedBy("boxes") + "Please specify boxes file path.");
        init.BoxesConcentration = ReadText("BOXESCONCENTRATION", "");
        if (init.BoxesConcentration.empty())
            Warn(InitializedBy("boxes") + "Boxes concentrations must be set.");
        init.DefaultValue = ReadSingle("DEFAULTVALUE", ReaderDefault::DefaultValue);
    } else if (method == "LAYERS") {
        init.MethodLayers = true;
        init.LayersConcentration = ReadText("LAYERSCONCENTRATION", "");
        if (init.LayersConcentration.empty())
            Warn(InitializedBy("layers") + "Layers concentrations must be set.");
    } else if (method == "FILE") {
        init.MethodFile = true;
        init.InitialFileName = ReadText("FILENAME", "");
        if (init.InitialFileName.empty()) Warn(InitializedBy("file") + "Please specify file path.");
        init.UpwardsDownwards = ReadInteger("UPWARDS_DOWNWARDS", ReaderDefault::UpwardsDownwards);
        // Stored as 0 or 1, with any non-zero value such as 2 or -1 giving 1, unlike a switch,
        // where only 1 is on.
        init.OneVerticalProfile =
            ReadInteger("ONE_VERTICAL_PROFILE", ReaderDefault::OneVerticalProfile) != 0 ? 1 : 0;
    }

    // Only EXTERIOR brings DEFAULTBOUNDARY; otherwise DefaultBoundary keeps its earlier value.
    init.BoundaryInitialization = ReadText("BOUNDARY_INITIALIZATION", ReaderDefault::BoundaryInitialization);
    if (init.BoundaryInitialization == "EXTERIOR")
        init.DefaultBoundary = ReadSingle("DEFAULTBOUNDARY", ReaderDefault::DefaultBoundary);
}

void ModuleProperty_ReadProcesses() {
    PropertyProcesses& processes = ModuleProperty_CurrentProperty().Processes;

    processes.AdvectionDiffusion = ReadSwitch("ADVECTION_DIFFUSION", ReaderDefault::AdvectionDiffusion);
    // The advection-diffusion record is read whether the switch is on or off.
    ModuleProperty_ReadAdvectionDiffusion();

    // Older files name the sinks and sources model in one text keyword.
    std::int16_t found = 0;
    // A block with SINKS_SOURCES WQM and no WATER_QUALITY or PARTITION reads WaterQuality on and
    // Partition off.
    bool on = ReadInteger("WATER_QUALITY", 0, &found) == 1;
    processes.WaterQuality =
        found == 1 ? on : ReadText("SINKS_SOURCES", ReaderDefault::SinksSources) == "WQM";
    // found is reused and overwritten here, so only PARTITION's own presence decides whether
    // SINKS_SOURCES is consulted.
    on = ReadInteger("PARTITION", 0, &found) == 1;
    processes.Partition =
        found == 1 ? on : ReadText("SINKS_SOURCES", ReaderDefault::SinksSources) == "PARTITION";

    processes.Discharges = ReadSwitch("DISCHARGES");
    // Read only with discharges on; otherwise DischargesTracking keeps the earlier property's
    // value, and Irrigation below likewise.
    if (processes.Discharges) processes.DischargesTracking = ReadSwitch("DISCHARGES_TRACKING");

    processes.VerticalMovement = ReadSwitch("VERTICAL_MOVEMENT");
    ModuleProperty_ReadFreeVerticalMovement();

    processes.SurfaceFluxes = ReadSwitch("SURFACE_FLUXES");
    if (processes.SurfaceFluxes) processes.Irrigation = ReadSwitch("IRRIGATION");

    processes.BottomFluxes = ReadSwitch("BOTTOM_FLUXES");
    processes.DataAssimilation = ReadSwitch("DATA_ASSIMILATION");
    processes.SedInterface = ReadSwitch("SED_INTERFACE");
    processes.DTInterval = ReadSingle("DT_INTERVAL", ReaderDefault::DTInterval);
}

void ModuleProperty_ReadAdvectionDiffusion() {
    AdvectionDiffusionRecord& record = ModuleProperty_CurrentAdvectionDiffusion();
    record.AdvDifNumStability = ReadSwitch("ADV_DIF_NUM_STABILITY");

    // The code is stored as read even when unknown; only the flags fall back to the first one.
    const std::int16_t code = ReadInteger("BOUNDARY_CONDITION", ReaderDefault::BoundaryCondition);
    record.BoundaryCondition = code;
    ModuleProperty_SetBoundaryConditionFlags(code);

    // Each weight ends as 1.0 or 0.0: a read value of 1 gives 1.0, and 0 or 2 gives 0.0.
    record.AdvectionUpDC =
        WeightOf(ReadOlderThenNewer("CONVECTION_UP_DC", "ADVECTION_UP_DC", ReaderDefault::AdvectionUpDC));
    record.AdvectionHImpExp = WeightOf(
        ReadOlderThenNewer("CONVECTION_H_IMP_EXP", "ADVECTION_H_IMP_EXP", ReaderDefault::AdvectionHImpExp));
    record.AdvectionVImpExp = WeightOf(
        ReadOlderThenNewer("CONVECTION_V_IMP_EXP", "ADVECTION_V_IMP_EXP", ReaderDefault::AdvectionVImpExp));
    record.DiffusionVImpExp = WeightOf(ReadInteger("DIFFUSION_V_IMP_EXP", ReaderDefault::DiffusionVImpExp));

    record.DecayTime = ReadSingle("DECAY_TIME", ReaderDefault::DecayTime);
    record.SchmidtNumberH = ReadSingle("SCHMIDT_NUMBER_H", ReaderDefault::SchmidtNumberH);
    record.SchmidtCoefV = ReadSingle("SCHMIDT_COEF_V", ReaderDefault::SchmidtCoefV);
    record.SchmidtBackgroundV = ReadSingle("SCHMIDT_BACKGROUND_V", ReaderDefault::SchmidtBackgroundV);

    record.NullDif = ReadSwitch("NULLDIF");
}

void ModuleProperty_SetBoundaryConditionFlags(std::int16_t Code) {
    auto& flags = ModuleProperty_CurrentAdvectionDiffusion().BoundaryConditionFlags;
    // Cleared first, so each call leaves exactly one flag set.
    flags.fill(false);
    const auto known = std::find(BoundaryConditionCodes.begin(), BoundaryConditionCodes.end(), Code);
    // The code's position in BoundaryConditionCodes picks the flag: with codes 1, 2, 3, 4, 5, 6,
    // 8, code 8 sets flag 6 and code 7 sets flag 0.
    flags[known == BoundaryConditionCodes.end() ? 0 : known - BoundaryConditionCodes.begin()] = true;
}

void ModuleProperty_ReadFreeVerticalMovement() {
    FreeVerticalMovementRecord& record = ModuleProperty_CurrentFreeVerticalMovement();
    record.WSValue = ReadSingle("WS_VALUE", ReaderDefault::WSValue);
    // Derived, not read: ConstantWS is on exactly when WS_VALUE gives a value other than
    // NotSetValue.
    record.ConstantWS = record.WSValue != NotSetValue;

    record.CHS = ReadSingle("CHS", ReaderDefault::CHS);
    record.KL = ReadSingle("KL", ReaderDefault::KL);
    record.KL1 = ReadSingle("KL1", ReaderDefault::KL1);
    record.ML = ReadSingle("ML", ReaderDefault::ML);
    record.M = ReadSingle("M", ReaderDefault::M);

    record.SaltInt = ReadSwitch("SALTINT");
    // Read only with SALTINT 1; otherwise SaltIntValue keeps the earlier property's value.
    if (record.SaltInt) record.SaltIntValue = ReadSingle("SALTINTVALUE", ReaderDefault::SaltIntValue);

    // The older FREEVERT_IMPEXP_CONV wins when present; only a value of 1 gives 1, and any other
    // gives 0.
    record.FreeVertImpExp =
        ReadOlderThenNewer("FREEVERT_IMPEXP_CONV", "FREEVERT_IMPEXP_ADV", ReaderDefault::FreeVertImpExp) == 1
            ? 1
            : 0;
}

void ModuleProperty_ReadOutput() {
    PropertyOutput& output = ModuleProperty_CurrentProperty().Output;
    output.TimeSerie = ReadSwitch("TIME_SERIE");
    output.BoxTimeSerie = ReadSwitch("BOX_TIME_SERIE");

    std::int16_t found = 0;
    // A present OUTPUT_HDF decides by its value; an absent one falls back to OUTPUT_TIME.
    const bool on = ReadInteger("OUTPUT_HDF", 0, &found) == 1;
    if (found == 1) {
        output.OutputHDF = on;
    } else {
        // Older files asked for HDF output by giving the block its own output times.
        ReadText("OUTPUT_TIME", "", &found);
        output.OutputHDF = found == 1;
    }

    output.Statistics = ReadSwitch("STATISTICS");
    if (output.Statistics) {
        // An empty file name warns but leaves Statistics on.
        output.StatisticsFile = ReadText("STATISTICS_FILE", "");
        if (output.StatisticsFile.empty())
            Warn("Property " + BlockName() + " has Statistics option on but no file was set. " +
                 "Please specify file path.");
    }
}

}  // namespace selvane
