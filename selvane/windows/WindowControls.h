#pragma once
// What the windows do with their controls: the wiring of check boxes and
// options to their click handlers, the selection of an option from a handler,
// and the background colours of the text boxes. (Latin-1 text of the
// controls: datafile/Latin1Text.h; blank trimming: datafile/KeywordLine.h.)
//
// A check box or an option changed by Selvane's own code has the same effect
// as the user's click: its handler runs.

#include <QCheckBox>
#include <QObject>
#include <QRadioButton>

#include <type_traits>

class QLineEdit;

namespace selvane {

namespace detail {

// Runs a handler that is either a member function of the window or a callable
// taking nothing.
template <class Window, class Handler>
void RunHandler(Window* window, const Handler& handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) (window->*handler)();
    else handler();
}

}  // namespace detail

// A check box runs its handler whenever its value changes, by the user's
// click or by the program alike, and never when it is set to the value it
// already has. (toggled, not clicked: Qt emits it for both, and only on a
// change.)
template <class Window, class Handler>
void ConnectCheckBox(QCheckBox* box, Window* window, Handler handler) {
    QObject::connect(box, &QCheckBox::toggled, window,
                     [window, handler] { detail::RunHandler(window, handler); });
}

// An option runs its handler whenever it becomes selected, by the user's
// click or by the program alike.
template <class Window, class Handler>
void ConnectOption(QRadioButton* option, Window* window, Handler handler) {
    QObject::connect(option, &QRadioButton::toggled, window, [window, handler](bool selected) {
        if (selected) detail::RunHandler(window, handler);
    });
}

// Selects an option from within its own handler without running the handler
// again; the other options of its group clear as usual.
void Select(QRadioButton* option);

// The background of a text box: the system's window-background colour (given
// when a box is enabled), its button-face colour (when disabled), or white.
enum class BoxColour { Window, ButtonFace, White };
void PaintTextBox(QLineEdit* box, BoxColour colour);

}  // namespace selvane
