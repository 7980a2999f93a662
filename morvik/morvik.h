#pragma once
// Morvik's interface to host programs.
//
// A host loads libmorvik.so, calls the one exported entry point `Morvik` with
// its parent window, its host window, the name of an HDF4 results file and two
// titles, and gets the browser window that shows the file as a tree. The
// browser's popup commands hand data sets to the host window as events of the
// class `MorvikMessageEvent`, sent synchronously; each carries the address of
// a `T_HDFItem` that is valid only while the host handles the event (copy what
// you keep).

#include "HDFItem.h"

#include <QEvent>

#include <cstdint>

class QWidget;

namespace morvik {

// Host messages: the event type of the message numbered n is
// QEvent::User + 0x400 + n. Number 8 is never sent.
inline constexpr int HostMessageBase = QEvent::User + 0x400;

constexpr QEvent::Type HostMessage(int number) { return static_cast<QEvent::Type>(HostMessageBase + number); }

inline constexpr QEvent::Type MSG_ADD_COLOR = HostMessage(1);
inline constexpr QEvent::Type MSG_ADD_ISOLINE = HostMessage(2);
inline constexpr QEvent::Type MSG_ADD_VECTOR_X = HostMessage(3);
inline constexpr QEvent::Type MSG_ADD_VECTOR_Y = HostMessage(4);
inline constexpr QEvent::Type MSG_ADD_PARTIC_X = HostMessage(5);
inline constexpr QEvent::Type MSG_ADD_PARTIC_Y = HostMessage(6);
inline constexpr QEvent::Type MSG_ADD_PARTIC_COLOR = HostMessage(7);
inline constexpr QEvent::Type MSG_ADD_LEGEND = HostMessage(9);
inline constexpr QEvent::Type MSG_ADD_COLOR_DIFF = HostMessage(10);
inline constexpr QEvent::Type MSG_ADD_VERTICAL_COORD = HostMessage(11);
inline constexpr QEvent::Type MSG_ADD_PARTIC_Z = HostMessage(12);

// True for the event types of the host messages above.
constexpr bool IsHostMessage(int type) {
    return type >= MSG_ADD_COLOR && type <= MSG_ADD_PARTIC_Z && type != HostMessage(8);
}

// The event a host message arrives as. item() points at a record that is
// valid only while the host handles the event.
class MorvikMessageEvent : public QEvent {
public:
    MorvikMessageEvent(QEvent::Type type, const T_HDFItem* item) : QEvent(type), item_(item) {}
    const T_HDFItem* item() const { return item_; }

private:
    const T_HDFItem* item_;
};

}  // namespace morvik

// The entry point. ParentWindow points at the window that owns the browser
// and its error messages (may point at null), HostWindow at the window that
// receives the host messages. Each text is followed by its character count; the
// texts need no terminator. Returns the browser window, or null when no window
// is made (the reason has then been shown in a message box). Each call makes a
// new window, a child of the parent window, that starts with nothing selected:
// each window's commands act on the item last selected in it and send to the
// host window of its own call. Closing it (Esc, close box) only
// hides it and empties its tree; the window stays the host's until it deletes
// it (deleteLater() once the dialog has finished) or the parent goes, so a
// host that opens many files should let each closed browser go.
extern "C" __attribute__((visibility("default"))) QWidget* Morvik(
    QWidget* const* ParentWindow, QWidget* const* HostWindow, const char* FileName,
    std::int32_t FileNameLength, const char* Title1, std::int32_t Title1Length, const char* Title2,
    std::int32_t Title2Length);

// The entry point's type, for hosts that look it up at run time.
using MorvikEntryPoint = QWidget* (*)(QWidget* const*, QWidget* const*, const char*, std::int32_t,
                                      const char*, std::int32_t, const char*, std::int32_t);
