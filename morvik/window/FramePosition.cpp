/*
 * Asks the X server where a visible window's frame sits on the screen. It fetches the window's
 * geometry to learn its root, translates the window's origin onto that root, subtracts the left
 * and top frame extents the window manager declares, then scales device pixels to Qt's. Owned ties
 * each xcb reply to free(), so every early return releases it.
 */
#include "window/FramePosition.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace morvik {
namespace {

// An xcb reply, freed with free() as xcb asks.
template <class Reply>
std::unique_ptr<Reply, void (*)(void*)> Owned(Reply* reply) {
    return {reply, &std::free};
}

// The frame's extents that the window manager declares, or none without one.
QMargins FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    static constexpr char Name[] = "_NET_FRAME_EXTENTS";
    const auto atom = Owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, sizeof Name - 1, Name), nullptr));
    // The atom is interned with only_if_exists set, so where no window manager has declared frame
    // extents it comes back as NONE and the frame counts as zero margins.
    if (!atom || atom->atom == XCB_ATOM_NONE) return {};
    const auto property = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Four 32-bit cardinals make 16 bytes; any other shape gives zero margins.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16) return {};
    // Left, right, top, bottom.
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    // QMargins takes left, top, right, bottom, so the property's second and third values swap
    // places.
    return {static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
            static_cast<int>(extents[3])};
}

}  // namespace

std::optional<QPoint> CurrentFramePosition(const QWidget& window) {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QWindow* handle = window.windowHandle();
    if (!x11 || !x11->connection() || !handle || !window.isVisible()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) return std::nullopt;
    const auto onRoot = Owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!onRoot) return std::nullopt;
    const QMargins frame = FrameExtents(connection, id);
    // The server counts device pixels; Qt's positions are scaled by the
    // window's device pixel ratio.
    const double ratio = handle->devicePixelRatio();
    // Example: origin at root x 110, left extent 10, ratio 2 gives (110 - 10) / 2 = 50.
    return QPoint(static_cast<int>(std::lround((onRoot->dst_x - frame.left()) / ratio)),
                  static_cast<int>(std::lround((onRoot->dst_y - frame.top()) / ratio)));
}

}  // namespace morvik
