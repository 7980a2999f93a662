#pragma once
// Runs an action once a window is on the screen: at its first expose with the
// window exposed. A window manager places a new window before it maps it, and
// the expose follows the map, so the window is then where the user sees it;
// Qt's show() comes before either.

#include <chrono>
#include <functional>

class QWidget;

// Runs `action` once, from the event loop: after the window's first real
// expose (at once when it is exposed already), or when `ceiling` has passed
// without one, as for a window started minimized, which is never exposed.
// Makes the window's native window when it has none yet.
void RunOnFirstExpose(QWidget& window, std::chrono::milliseconds ceiling, std::function<void()> action);
