#pragma once
// The open-file dialog through which the windows let the user pick a file
// (boxes file, initial-values file, statistics file, ...).
//
// The request (title, filters, starting folder) is built here without any
// window system; showing it goes through one replaceable presenter, like the
// message boxes: the program installs one that shows Qt's file dialog (owned
// by the active modal window, the one that asks), tests install a recorder
// that notes the request and answers it.
//
// Texts are Latin-1 byte strings, like the data file the chosen path goes to.

#include <optional>
#include <string>
#include <vector>

namespace selvane {

struct FileDialogFilter {
    std::string description;  // "Data Files (*.dat)"
    std::string pattern;      // "*.dat"
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileDialogFilter> filters;
    std::string initialFolder;
};

class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;
    // Shows the dialog modally; returns the chosen path, or nothing when the
    // user cancels.
    virtual std::optional<std::string> present(const FileDialogRequest& request) = 0;
};

// Installs the presenter used from now on (nullptr restores the default one,
// which shows nothing and answers as if the user had cancelled).
void SetFileDialogPresenter(FileDialogPresenter* presenter);
FileDialogPresenter& CurrentFileDialogPresenter();

// "Please select " + name + " " + kind + " file..."
std::string BrowseForFileTitle(const std::string& name, const std::string& kind);

// Data files, text files, all files, in this order.
const std::vector<FileDialogFilter>& BrowseForFileFilters();

// The whole request: title, filters and the data folder as starting folder.
FileDialogRequest BrowseForFileRequest(const std::string& name, const std::string& kind,
                                       const std::string& dataFolder);

// Lets the user pick a file, starting in the data folder. Result receives the
// chosen path, tidied (the file need not exist); on cancel it keeps the value
// the caller gave it.
void ModuleBrowseForFile_BrowseForFile(const std::string& kind, std::string& result, const std::string& name);

}  // namespace selvane
