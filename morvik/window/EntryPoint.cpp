// The library's entry point: makes the browser window for a results file.

#include "morvik.h"

#include "base/FixedText.h"
#include "window/BrowserState.h"
#include "window/HDFTreeWalk.h"
#include "window/MessageBox.h"
#include "window/OpenedForReading.h"
#include "window/TreeWindow.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace morvik {
namespace {

// A text argument: `length` characters at `text` (none when null or negative).
std::string_view TextArgument(const char* text, std::int32_t length) {
    if (!text || length <= 0) return {};
    return {text, static_cast<std::size_t>(length)};
}

// The host's texts are in the system's 8-bit encoding, as file names are.
QString HostText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The library finds itself through the loader, by the address of its entry point.
bool LocateLibrary() {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&::Morvik), &info) != 0 && info.dli_fname != nullptr;
}

}  // namespace
}  // namespace morvik

extern "C" QWidget* Morvik(QWidget* const* ParentWindow, QWidget* const* HostWindow, const char* FileName,
                           std::int32_t FileNameLength, const char* Title1, std::int32_t Title1Length,
                           const char* Title2, std::int32_t Title2Length) {
    using namespace morvik;
    QWidget* parent = ParentWindow ? *ParentWindow : nullptr;

    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fputs("Morvik: the host has no QApplication; no window is made.\n", stderr);
        return nullptr;
    }

    BrowserState& browser = Browser();
    if (!LocateLibrary()) {
        ShowMessage(parent, QStringLiteral("Can't locate libmorvik.so"), QStringLiteral("Error"),
                    MessageIcon::None);
        return nullptr;
    }
    browser.hostWindow = HostWindow ? *HostWindow : nullptr;

    // The whole name, however long: the file is opened by it, and only the
    // records carry it cut to their 128 characters.
    const std::string fileName(TextArgument(FileName, FileNameLength));

    // Held here until the tree is built: a file that cannot be read takes the
    // window with it. From then on the window is its parent's and the host's.
    auto built = std::make_unique<TreeWindow>(parent, fileName);
    bool complete = true;
    const bool read = WithFileOpenedForReading(
        fileName, parent, [&](const OpenedForReading& file) { complete = built->buildTree(file); });
    if (!read) return nullptr;
    TreeWindow* window = built.release();
    browser.browserWindow = window;

    window->show();
    window->setWindowTitle(HostText(TrimRight(TextArgument(Title1, Title1Length))) + QStringLiteral(" - ") +
                           HostText(TrimRight(TextArgument(Title2, Title2Length))));
    if (!complete)
        ShowMessage(window,
                    QStringLiteral("The tree shows only part of the file: it holds more than "
                                   "%1 groups and data sets, or groups nested more than %2 deep.")
                        .arg(MaxTreeItems)
                        .arg(MaxTreeDepth),
                    QStringLiteral("Information"), MessageIcon::Information);
    return window;
}
