#pragma once
// Where a shown window's frame is on the screen now, asked of the X server
// (X11 and XWayland). Qt's own idea of a window's position lags behind the
// window manager: a host that opens the browser before its event loop has
// run still has the position it asked for, not the one the window manager
// gave it.

#include <QPoint>

#include <optional>

class QWidget;

namespace morvik {

// The top left corner of the window's frame (its decorations included), in
// Qt's coordinates; none on other platforms (a Wayland compositor places
// windows itself, and the offscreen platform has no server) or when the
// server cannot tell.
std::optional<QPoint> CurrentFramePosition(const QWidget& window);

}  // namespace morvik
