#pragma once
// For the tests of a start without a display: the programs and scripts/run.sh
// take a display to be named when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// is set and not empty.

#include "ProgramRun.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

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

// Checks a program's run without a display: status 1, nothing on standard
// output, and on standard error the message alone or, when a display was
// named that Qt could not open, Qt's lines on it and then the message in
// place of Qt's fatal text.
inline void CheckSaysItNeedsADisplay(const ProgramRun& run, const QString& message, bool onlyTheMessage) {
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QString());
    if (onlyTheMessage) {
        QCOMPARE(run.errors, message);
    } else {
        QVERIFY2(run.errors.endsWith(message), qPrintable(run.errors));
        QVERIFY2(!run.errors.contains(QStringLiteral("Reinstalling")), qPrintable(run.errors));
    }
}

}  // namespace tavro::test
