#pragma once
// For the tests of a start without a display: the programs and scripts/run.sh
// take a display to be named when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// is set and not empty.

#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>

namespace tavro::test {

// This process's environment without the display variables, then with those
// of `set` (NAME=VALUE each).
inline QProcessEnvironment DisplayEnvironment(const QStringList& set = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    for (const QString& variable : set)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    return environment;
}

// A program's message for a start without a display, from its text file.
inline QString NoDisplayMessage(const QString& textFile) {
    QFile file(textFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

}  // namespace tavro::test
