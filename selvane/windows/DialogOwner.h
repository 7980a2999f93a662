#pragma once
// The window that owns the program's message boxes and file dialogs: the
// active modal window (the one that asks, or while a window is still loading
// the shown window that opened it), else the active window, else none. Owned
// by it, a box opens above Selvane's topmost windows and returns to the
// window that asked.

class QWidget;

namespace selvane {

QWidget* DialogOwner();

}  // namespace selvane
