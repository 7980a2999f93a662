#pragma once
// The browser's library-wide state: one set for the whole library, so one
// browser window at a time; a new call of the entry point overwrites it.

#include "morvik.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace morvik {

struct BrowserState {
    QPointer<QWidget> hostWindow;                   // receives the host messages
    std::vector<QPointer<QWidget>> browserWindows;  // the tree windows made, oldest first
    T_HDFItem selected{};                           // copy of the last item selected (Tag 0: none yet)
    // The whole name of the file the selected item was read from, as the
    // entry point was given it: the record's FileName keeps only 128 characters.
    std::string selectedFileName;
    T_HDFItem scratch{};  // a group's member data set being sent
};

BrowserState& Browser();

}  // namespace morvik
