#pragma once
// What the program knows about the current run and the one property being
// edited: the data-file path and folder, the property selected in the main
// window, and the three records that mirror one property block of the data
// file. Windows take whole copies of the records and hand whole copies back.
//
// Types: text is std::string of Latin-1 bytes, single is float, integer is a
// 16-bit signed int, flag is bool. All fields start empty, zero or off.

#include <array>
#include <cstdint>
#include <string>

namespace selvane {

// The single nearest to -9.9E+16: an unset minimum value, default boundary
// value, time interval or settling velocity. Such keywords are not written.
inline constexpr float NotSetValue = -9.9E+16f;

// The unit of temperature: the byte 0xBA (masculine ordinal, shown as a
// degree sign) followed by "C".
inline constexpr const char* TemperatureUnits =
    "\xBA"
    "C";
inline constexpr const char* SalinityUnits = "psu";

struct PropertyIdentity {
    std::string Name;
    std::string Description;
    std::string Units;
    float ISCoef = 0;
    bool Particulate = false;
    bool SPM = false;
};

struct PropertyInitialization {
    std::string InitializationMethod;  // "CONSTANT", "BOXES", "LAYERS" or "FILE"
    float DefaultValue = 0;
    float MinValue = 0;
    bool Old = false;
    bool MethodConstant = false;
    bool MethodBoxes = false;
    bool MethodLayers = false;
    bool MethodFile = false;
    std::string BoundaryInitialization;  // "INTERIOR" or "EXTERIOR"
    float DefaultBoundary = 0;
    std::string BoxesFileName;
    std::string BoxesConcentration;
    std::string LayersConcentration;
    std::string InitialFileName;
    std::int16_t UpwardsDownwards = 0;  // 1 upwards, 2 downwards
    std::int16_t OneVerticalProfile = 0;
};

struct PropertyProcesses {
    float DTInterval = 0;
    bool VerticalMovement = false;
    bool AdvectionDiffusion = false;
    bool Discharges = false;
    bool SurfaceFluxes = false;
    bool BottomFluxes = false;
    bool DataAssimilation = false;
    bool SedInterface = false;
    bool WaterQuality = false;
    bool Partition = false;
    bool DischargesTracking = false;
    bool Irrigation = false;
};

struct PropertyOutput {
    bool TimeSerie = false;
    bool BoxTimeSerie = false;
    bool OutputHDF = false;
    bool Statistics = false;
    std::string StatisticsFile;
};

struct PropertyRecord {
    PropertyIdentity Identity;
    PropertyInitialization Initialization;
    PropertyProcesses Processes;
    PropertyOutput Output;
};

// Boundary condition codes, in the order of BoundaryConditionFlags.
inline constexpr std::array<std::int16_t, 7> BoundaryConditionCodes = {1, 2, 3, 4, 5, 6, 8};

struct AdvectionDiffusionRecord {
    float DecayTime = 0;
    float BoundaryCondition = 0;  // a whole code of BoundaryConditionCodes
    float SchmidtNumberH = 0;
    float SchmidtCoefV = 0;
    float SchmidtBackgroundV = 0;
    float AdvectionUpDC = 0;     // 1.0 upwind, 0.0 central differences
    float AdvectionVImpExp = 0;  // 1.0 explicit, 0.0 implicit (also the next two)
    float DiffusionVImpExp = 0;
    float AdvectionHImpExp = 0;
    bool NullDif = false;
    bool AdvDifNumStability = false;
    // One flag per code of BoundaryConditionCodes; in memory only.
    std::array<bool, 7> BoundaryConditionFlags{};
};

struct FreeVerticalMovementRecord {
    float WSValue = 0;
    bool ConstantWS = false;  // on exactly when WSValue is not NotSetValue
    float CHS = 0;
    float KL = 0;
    float KL1 = 0;
    float M = 0;
    float ML = 0;
    std::int16_t FreeVertImpExp = 0;  // the number 1 or 0
    bool SaltInt = false;
    float SaltIntValue = 0;
};

// The values fields take when their keyword is absent from a block.
namespace ReaderDefault {
inline constexpr const char* Description = "No description was given.";
inline constexpr const char* Units = "mg/l";
inline constexpr const char* InitializationMethod = "CONSTANT";
inline constexpr float DefaultValue = 0;
inline constexpr float MinValue = NotSetValue;
inline constexpr const char* BoundaryInitialization = "INTERIOR";
inline constexpr float DefaultBoundary = 0;
inline constexpr std::int16_t UpwardsDownwards = 1;
inline constexpr std::int16_t OneVerticalProfile = 0;
inline constexpr float DTInterval = NotSetValue;
inline constexpr std::int16_t AdvectionDiffusion = 1;  // on
inline constexpr const char* SinksSources = "NO";

inline constexpr float DecayTime = 0;
inline constexpr std::int16_t BoundaryCondition = 1;
inline constexpr float SchmidtNumberH = 1;
inline constexpr float SchmidtCoefV = 1;
inline constexpr float SchmidtBackgroundV = 1E-08f;
inline constexpr std::int16_t AdvectionUpDC = 1;
inline constexpr std::int16_t AdvectionVImpExp = 0;
inline constexpr std::int16_t DiffusionVImpExp = 0;
inline constexpr std::int16_t AdvectionHImpExp = 1;

inline constexpr float WSValue = NotSetValue;
inline constexpr float CHS = 4;
inline constexpr float KL = 0.006f;
inline constexpr float KL1 = 0.1f;
inline constexpr float M = 1;
inline constexpr float ML = 4.65f;
inline constexpr std::int16_t FreeVertImpExp = 0;
inline constexpr float SaltIntValue = 3;
}  // namespace ReaderDefault

// Whole copies of the current records.
void ModuleProperty_GetPropertyRecord(PropertyRecord& Record);
void ModuleProperty_SetPropertyRecord(const PropertyRecord& Record);
void ModuleProperty_GetAdvectionDiffusionRecord(AdvectionDiffusionRecord& Record);
void ModuleProperty_SetAdvectionDiffusionRecord(const AdvectionDiffusionRecord& Record);
void ModuleProperty_GetFreeVerticalMovementRecord(FreeVerticalMovementRecord& Record);
void ModuleProperty_SetFreeVerticalMovementRecord(const FreeVerticalMovementRecord& Record);

void ModuleProperty_SetSelectedPropertyName(const std::string& Name);
void ModuleProperty_GetSelectedPropertyName(std::string& Name);
std::string ModuleProperty_GetSelectedPropertyName();

// Stores the path and, as the data folder, the path up to and including its
// last "/" (empty when it holds none).
void ModuleProperty_SetDataFilePath(const std::string& Path);
void ModuleProperty_GetDataFilePath(std::string& Path);
std::string ModuleProperty_GetDataFilePath();
void ModuleProperty_SetDataFolder(const std::string& Folder);
void ModuleProperty_GetDataFolder(std::string& Folder);
std::string ModuleProperty_GetDataFolder();

// The current records themselves, for the block reader and writer, which
// fill them field by field and read them whole. Windows use the copies above.
PropertyRecord& ModuleProperty_CurrentProperty();
AdvectionDiffusionRecord& ModuleProperty_CurrentAdvectionDiffusion();
FreeVerticalMovementRecord& ModuleProperty_CurrentFreeVerticalMovement();

// Puts the whole module back to its start state (empty, zero, off); for tests.
void ModuleProperty_Reset();

}  // namespace selvane
