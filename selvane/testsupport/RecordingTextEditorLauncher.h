#pragma once
// A text-editor launcher for tests: notes every path it is asked to open and
// starts nothing. Installs itself on construction, removes itself on destruction.

#include "windows/TextEditorLauncher.h"

#include <string>
#include <vector>

namespace selvane::test {

class RecordingTextEditorLauncher final : public TextEditorLauncher {
public:
    RecordingTextEditorLauncher() { SetTextEditorLauncher(this); }
    ~RecordingTextEditorLauncher() override { SetTextEditorLauncher(nullptr); }
    RecordingTextEditorLauncher(const RecordingTextEditorLauncher&) = delete;
    RecordingTextEditorLauncher& operator=(const RecordingTextEditorLauncher&) = delete;

    bool open(const std::string& path) override {
        openedPaths.push_back(path);
        return result;
    }

    std::vector<std::string> openedPaths;
    bool result = true;  // what open() reports
};

}  // namespace selvane::test
