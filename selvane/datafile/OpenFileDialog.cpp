#include "datafile/OpenFileDialog.h"

#include "datafile/KeywordLine.h"
#include "datafile/MessageBox.h"
#include "datafile/PropertyRecords.h"

#include <filesystem>

namespace selvane {
namespace {

// Used when no window system is up: nothing can be chosen.
class NoFileDialog final : public FileDialogPresenter {
public:
    std::optional<std::string> present(const FileDialogRequest&) override { return std::nullopt; }
};

NoFileDialog noFileDialog;
FileDialogPresenter* installed = nullptr;

}  // namespace

void SetFileDialogPresenter(FileDialogPresenter* presenter) { installed = presenter; }

FileDialogPresenter& CurrentFileDialogPresenter() { return installed ? *installed : noFileDialog; }

std::string BrowseForFileTitle(const std::string& name, const std::string& kind) {
    return "Please select " + name + " " + kind + " file...";
}

const std::vector<FileDialogFilter>& BrowseForFileFilters() {
    static const std::vector<FileDialogFilter> filters = {
        {"Data Files (*.dat)", "*.dat"},
        {"Text Files (*.txt)", "*.txt"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

FileDialogRequest BrowseForFileRequest(const std::string& name, const std::string& kind,
                                       const std::string& dataFolder) {
    return {BrowseForFileTitle(name, kind), BrowseForFileFilters(), dataFolder};
}

namespace {

// The path without "." and ".." segments and doubled "/": "build/../data/a.dat"
// gives "data/a.dat". It stays absolute or relative as it was. A path whose
// ".." follows a symbolic link to a folder is kept as it is, since dropping
// both would name another file.
std::string TidyPath(const std::string& path) {
    if (path.empty()) return path;
    const std::filesystem::path tidied = std::filesystem::path(path).lexically_normal();
    // ".." after a symbolic link to a folder leads to the parent of the link's
    // target, not to the folder holding the link: when the tidied path would
    // name another place, the path is kept as chosen.
    const auto place = [](const std::filesystem::path& p, std::error_code& error) {
        const auto absolute = std::filesystem::absolute(p, error);
        return error ? absolute : std::filesystem::weakly_canonical(absolute, error);
    };
    std::error_code error;
    const auto chosenPlace = place(path, error);
    if (error) return path;
    const auto tidiedPlace = place(tidied, error);
    if (error || chosenPlace != tidiedPlace) return path;
    return tidied.string();
}

}  // namespace

void ModuleBrowseForFile_BrowseForFile(const std::string& kind, std::string& result,
                                       const std::string& name) {
    const FileDialogRequest request = BrowseForFileRequest(name, kind, ModuleProperty_GetDataFolder());
    std::optional<std::string> chosen = CurrentFileDialogPresenter().present(request);
    if (!chosen) return;
    *chosen = TidyPath(*chosen);
    // A longer path would be written whole but read back cut, so the data
    // file would name another file after the next save.
    if (chosen->size() > KeywordValueMaxWrittenLength) {
        ShowMessage("The path of the chosen file is longer than " +
                        std::to_string(KeywordValueMaxWrittenLength) +
                        " characters, more than the data file can hold:\n" + *chosen +
                        "\nPlease choose a file with a shorter path.",
                    MessageIcon::Exclamation);
        return;
    }
    result = *chosen;
}

}  // namespace selvane
