#pragma once
// What the browser keeps for the whole library: the browser windows made, so
// that a new one cascades over the latest still open. Everything a window's
// commands act on (its host, its file, its selected item) is the window's own
// (TreeWindow.h), so that several windows work side by side.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace morvik {

struct BrowserState {
    std::vector<QPointer<QWidget>> browserWindows;  // the tree windows made, oldest first
};

BrowserState& Browser();

}  // namespace morvik
