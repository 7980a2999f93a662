// The library's entry point: makes the browser window for a results file.

#include "morvik.h"

#include "base/FixedText.h"
#include "filework/HelperTasks.h"
#include "hdf/HDFTreeReading.h"
#include "tree/TreeLimits.h"
#include "window/BrowserFileWork.h"
#include "window/BrowserState.h"
#include "window/FramePosition.h"
#include "window/LibraryLocation.h"
#include "window/MessageBox.h"
#include "window/TreeWindow.h"
#include "window/Utf8OrLatin1.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {
namespace {

// A text argument: `length` characters at `text` (none when null or negative).
std::string_view TextArgument(const char* text, std::int32_t length) {
    if (!text || length <= 0) return {};
    return {text, static_cast<std::size_t>(length)};
}

// The file's tree, listed by the library's helper in a process of its own.
// Nothing after a message box owned by `parent` said why there is no tree.
std::optional<TreeListing> ReadTree(const std::string& fileName, QWidget* parent) {
    HelperResult result;
    if (!RunFileWork(ListTreeRequest(fileName), parent, result)) return std::nullopt;
    return std::move(result.listing);
}

// The step from one window to the next: a title bar and a little more, so
// that the window below keeps its caption in sight.
int CascadeStep(const QWidget& window) {
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 4;
}

// Moves the window to `at`, or to the top left of the screen of `near` when
// it would not fit there.
void PlaceAt(QWidget& window, QPoint at, const QWidget& near) {
    if (const QScreen* screen = near.screen()) {
        const QRect available = screen->availableGeometry();
        if (!available.contains(QRect(at, window.frameGeometry().size()))) at = available.topLeft();
    }
    window.move(at);
}

// Places a new browser window down and to the right of the one before.
void CascadeOver(QWidget& window, const QWidget& previous) {
    const int step = CascadeStep(window);
    PlaceAt(window, previous.pos() + QPoint(step, step), previous);
}

// Places the first browser window as the cascade would over its host, and
// below the host's menu bar: centred over the host, the browser would hide
// the host's menu. The host is where the window system has its frame now.
void OffsetFromHost(QWidget& window, const QWidget& host) {
    const int step = CascadeStep(window);
    int menuHeight = 0;
    if (const auto* menu = host.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        menu && menu->isVisible())
        menuHeight = menu->height();
    PlaceAt(window, CurrentFramePosition(host).value_or(host.pos()) + QPoint(step, step + menuHeight), host);
}

// Tells why the tree is not the whole file, or nothing when it is.
QString PartialTreeNote(const TreeListing& listing) {
    QStringList reasons;
    if (!listing.complete)
        reasons << QStringLiteral(
                       "it holds more than %1 groups and data sets, or groups nested more than %2 deep.")
                       .arg(MaxTreeItems)
                       .arg(MaxTreeDepth);
    if (listing.damagedDataSets == 1)
        reasons << QStringLiteral(
                       "one data set in it is damaged (HDF4 reports more than %1 dimensions) "
                       "and is left out.")
                       .arg(MaxDataSetRank);
    else if (listing.damagedDataSets > 1)
        reasons << QStringLiteral(
                       "%1 data sets in it are damaged (HDF4 reports more than %2 dimensions) "
                       "and are left out.")
                       .arg(listing.damagedDataSets)
                       .arg(MaxDataSetRank);
    if (reasons.isEmpty()) return {};
    return QStringLiteral("The tree shows only part of the file: ") +
           reasons.join(QStringLiteral(" Besides, "));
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
    if (!LibraryFile()) {
        ShowMessage(parent, QStringLiteral("Can't locate libmorvik.so"), QStringLiteral("Error"),
                    MessageIcon::None);
        return nullptr;
    }
    QWidget* host = HostWindow ? *HostWindow : nullptr;

    // The whole name, however long: the file is opened by it, and only the
    // records carry it cut to their 128 characters.
    const std::string fileName(TextArgument(FileName, FileNameLength));

    // Held here until the tree is built: a file that cannot be read takes the
    // window with it. From then on the window is its parent's and the host's.
    auto built = std::make_unique<TreeWindow>(parent, host, fileName);
    std::optional<TreeListing> listing = ReadTree(fileName, parent);
    if (!listing) return nullptr;
    built->showTree(*listing);
    TreeWindow* window = built.release();

    // Over the latest browser still open, whichever were closed since, or
    // else offset from the window it opens over.
    std::erase_if(browser.browserWindows, [](const QPointer<QWidget>& w) { return w.isNull(); });
    const auto open = std::find_if(browser.browserWindows.rbegin(), browser.browserWindows.rend(),
                                   [](const QPointer<QWidget>& w) { return w->isVisible(); });
    if (open != browser.browserWindows.rend()) {
        CascadeOver(*window, **open);
    } else if (QWidget* over = parent ? parent->window() : nullptr; over && over->isVisible()) {
        OffsetFromHost(*window, *over);
    }
    browser.browserWindows.push_back(window);

    window->show();
    window->setWindowTitle(Utf8OrLatin1(TrimRight(TextArgument(Title1, Title1Length))) +
                           QStringLiteral(" - ") +
                           Utf8OrLatin1(TrimRight(TextArgument(Title2, Title2Length))));
    const QString note = PartialTreeNote(*listing);
    if (!note.isEmpty()) ShowMessage(window, note, QStringLiteral("Information"), MessageIcon::Information);
    return window;
}
