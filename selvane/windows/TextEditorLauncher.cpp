/*
 * Holds the installed launcher in a file-scope pointer and falls back to a built-in
 * DesktopTextEditorLauncher when none is set; OpenInTextEditor always goes through
 * CurrentTextEditorLauncher.
 */
#include "windows/TextEditorLauncher.h"

#include "windows/TextEditorCommands.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace selvane {
namespace {

DesktopTextEditorLauncher desktopLauncher;
TextEditorLauncher* installed = nullptr;

}  // namespace

bool DesktopTextEditorLauncher::open(const std::string& path) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    for (const QStringList& command : TextEditorCommands(file)) {
        if (command.isEmpty()) continue;
        // startDetached returns at once, so true means only that the program began, not that it
        // opened the file.
        if (QProcess::startDetached(command.front(), command.mid(1))) return true;
    }
    std::fprintf(stderr, "Tavro Selvane: no text editor could be started for %s\n", path.c_str());
    return false;
}

void SetTextEditorLauncher(TextEditorLauncher* launcher) { installed = launcher; }

TextEditorLauncher& CurrentTextEditorLauncher() { return installed ? *installed : desktopLauncher; }

bool OpenInTextEditor(const std::string& path) { return CurrentTextEditorLauncher().open(path); }

}  // namespace selvane
