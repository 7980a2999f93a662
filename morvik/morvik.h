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

#include <QEvent>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

class QWidget;

namespace morvik {

// The record of one tree node, handed to the host. Its layout is a fixed
// external format of 5,564 bytes without padding: 32-bit little-endian
// integers, IEEE single-precision reals, and character fields padded with
// blanks and carrying no terminator.
//
// Only the first min(NAttributes, 20) attribute slots are filled; nothing
// beyond them may be read. Rank and Dims are set for data sets only.
struct T_HDFItem {
    static constexpr int TextLength = 128;
    static constexpr int AttributeSlots = 20;

    char FileName[TextLength];              // the file the item was read from
    char ItemName[TextLength];              // the group's or data set's name
    std::int32_t RefNum;                    // HDF reference number
    std::int32_t Tag;                       // 1965 group, 720 data set, 0 nothing selected
    std::int32_t Rank;                      // number of dimensions of a data set
    std::int32_t Dims[3];                   // extents, fastest-varying dimension first
    std::int32_t NAttributes;               // attributes of the item in the file (may exceed 20)
    std::int32_t AttrType[AttributeSlots];  // 4 text, 5 float32, 24 int32, ...
    char AttrName[AttributeSlots][TextLength];
    float AttrValue[AttributeSlots];            // first value of a number attribute
    char AttrText[AttributeSlots][TextLength];  // first 128 characters of a text attribute
};

inline constexpr std::int32_t TagGroup = 1965;
inline constexpr std::int32_t TagDataSet = 720;

inline constexpr std::int32_t AttrTypeText = 4;
inline constexpr std::int32_t AttrTypeFloat32 = 5;
inline constexpr std::int32_t AttrTypeInt32 = 24;

static_assert(std::endian::native == std::endian::little, "T_HDFItem holds little-endian numbers");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "T_HDFItem holds IEEE single-precision reals");
static_assert(sizeof(T_HDFItem) == 5564);
static_assert(offsetof(T_HDFItem, FileName) == 0);
static_assert(offsetof(T_HDFItem, ItemName) == 128);
static_assert(offsetof(T_HDFItem, RefNum) == 256);
static_assert(offsetof(T_HDFItem, Tag) == 260);
static_assert(offsetof(T_HDFItem, Rank) == 264);
static_assert(offsetof(T_HDFItem, Dims) == 268);
static_assert(offsetof(T_HDFItem, NAttributes) == 280);
static_assert(offsetof(T_HDFItem, AttrType) == 284);
static_assert(offsetof(T_HDFItem, AttrName) == 364);
static_assert(offsetof(T_HDFItem, AttrValue) == 2924);
static_assert(offsetof(T_HDFItem, AttrText) == 3004);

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
// new window, a child of the parent window. Closing it (Esc, close box) only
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
