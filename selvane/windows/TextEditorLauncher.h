#pragma once
// "Open with notepad...": the data file is handed to a text editor that runs on
// its own, detached from Selvane, so that it outlives the program. Windows call
// OpenInTextEditor(); the launcher behind it is replaceable, and tests install
// selvane::test::RecordingTextEditorLauncher so that no editor starts.
//
// The path is the data-file path as the program holds it (file-system bytes).

#include <string>

namespace selvane {

class TextEditorLauncher {
public:
    virtual ~TextEditorLauncher() = default;
    // Starts an editor on the file; true when one was started.
    virtual bool open(const std::string& path) = 0;
};

// The real launcher: tries the commands of TextEditorCommands() in order and
// stops at the first one that starts.
class DesktopTextEditorLauncher final : public TextEditorLauncher {
public:
    bool open(const std::string& path) override;
};

// Installs the launcher used from now on (nullptr restores the desktop one).
void SetTextEditorLauncher(TextEditorLauncher* launcher);
TextEditorLauncher& CurrentTextEditorLauncher();

bool OpenInTextEditor(const std::string& path);

}  // namespace selvane
