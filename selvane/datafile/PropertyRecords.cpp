/*
 * Keeps one program-wide state object behind state() and reads or writes it through whole-value
 * copies, plus references that let the block reader and writer edit it in place. Setting the
 * data-file path also derives the data folder from it, but setting the folder alone leaves the
 * path unchanged. Reset swaps in a default state, clearing the path, the folder, the selected name
 * and all three records.
 */
#include "datafile/PropertyRecords.h"

namespace selvane {
namespace {

// The module's state: one of each for the whole program.
struct ModulePropertyState {
    std::string DataFilePath;
    std::string DataFolder;
    std::string SelectedPropertyName;
    PropertyRecord CurrentProperty;
    AdvectionDiffusionRecord CurrentAdvectionDiffusion;
    FreeVerticalMovementRecord CurrentFreeVerticalMovement;
};

// Built on its first call. Every accessor goes through here, so all of them share the one object.
ModulePropertyState& state() {
    static ModulePropertyState s;
    return s;
}

}  // namespace

void ModuleProperty_GetPropertyRecord(PropertyRecord& Record) { Record = state().CurrentProperty; }
void ModuleProperty_SetPropertyRecord(const PropertyRecord& Record) { state().CurrentProperty = Record; }

void ModuleProperty_GetAdvectionDiffusionRecord(AdvectionDiffusionRecord& Record) {
    Record = state().CurrentAdvectionDiffusion;
}
void ModuleProperty_SetAdvectionDiffusionRecord(const AdvectionDiffusionRecord& Record) {
    state().CurrentAdvectionDiffusion = Record;
}

void ModuleProperty_GetFreeVerticalMovementRecord(FreeVerticalMovementRecord& Record) {
    Record = state().CurrentFreeVerticalMovement;
}
void ModuleProperty_SetFreeVerticalMovementRecord(const FreeVerticalMovementRecord& Record) {
    state().CurrentFreeVerticalMovement = Record;
}

void ModuleProperty_SetSelectedPropertyName(const std::string& Name) { state().SelectedPropertyName = Name; }
void ModuleProperty_GetSelectedPropertyName(std::string& Name) { Name = state().SelectedPropertyName; }
std::string ModuleProperty_GetSelectedPropertyName() { return state().SelectedPropertyName; }

namespace {

// The path's folder part: up to and including its last "/", or empty text.
std::string DataFolderOf(const std::string& Path) {
    // "/data/run/a.dat" gives "/data/run/", "a.dat" gives "", and "/a" gives "/". Only '/' counts,
    // so a path with backslashes alone gives empty text.
    const auto slash = Path.rfind('/');
    return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

}  // namespace

void ModuleProperty_SetDataFilePath(const std::string& Path) {
    state().DataFilePath = Path;
    // The folder follows the path only here; a later SetDataFolder replaces it without touching
    // the path.
    ModuleProperty_SetDataFolder(DataFolderOf(Path));
}
void ModuleProperty_GetDataFilePath(std::string& Path) { Path = state().DataFilePath; }
std::string ModuleProperty_GetDataFilePath() { return state().DataFilePath; }

void ModuleProperty_SetDataFolder(const std::string& Folder) { state().DataFolder = Folder; }
void ModuleProperty_GetDataFolder(std::string& Folder) { Folder = state().DataFolder; }
std::string ModuleProperty_GetDataFolder() { return state().DataFolder; }

// These references stay valid for the whole run. Reset empties the object they point to rather
// than replacing it.
PropertyRecord& ModuleProperty_CurrentProperty() { return state().CurrentProperty; }
AdvectionDiffusionRecord& ModuleProperty_CurrentAdvectionDiffusion() {
    return state().CurrentAdvectionDiffusion;
}
FreeVerticalMovementRecord& ModuleProperty_CurrentFreeVerticalMovement() {
    return state().CurrentFreeVerticalMovement;
}

// Assigns a default-built state, so references taken earlier now see empty, zero and off values.
void ModuleProperty_Reset() { state() = ModulePropertyState{}; }

}  // namespace selvane
