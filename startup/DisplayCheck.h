#pragma once
// The start of the project's windowed programs. Their windows need a display.
// Where the environment names none (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM all unset or empty), the program prints its own message
// before Qt starts, and nothing else, and ends with status 1. Where one is
// named but Qt cannot open it, the same message takes the place of Qt's fatal
// text, whose advice to reinstall the program is wrong here. scripts/run.sh
// follows the same rule, with the same message, before it builds anything.
//
//     tavro::RequireDisplay(tavro::NoDisplayMessage);
//     QApplication app(argc, argv);
//     tavro::DisplayOpened();

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace tavro {

namespace startup {

inline const char* message = "";
inline QtMessageHandler qtHandler = nullptr;

// While the application starts, a fatal message means that Qt could not open
// the display, after which it would abort: say instead what is needed, and end.
inline void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (qtHandler) qtHandler(type, context, text);
        return;
    }
    std::fputs(message, stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace startup

// True when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
inline bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Ends the program with the message and status 1 when no display is named;
// otherwise the message stands in for Qt's fatal text until DisplayOpened().
inline void RequireDisplay(const char* message) {
    if (!DisplayNamed()) {
        std::fputs(message, stderr);
        std::exit(EXIT_FAILURE);
    }
    startup::message = message;
    startup::qtHandler = qInstallMessageHandler(startup::StartUpMessages);
}

// The application has its display: Qt's messages are its own again.
inline void DisplayOpened() { qInstallMessageHandler(startup::qtHandler); }

}  // namespace tavro
