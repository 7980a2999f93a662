#pragma once
// For the tests that start a program (or a script) as a user starts it: its
// exit and what it printed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tavro::test {

struct ProgramRun {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString output, errors;  // standard output and standard error

    // Standard output by lines, empty ones left out.
    QStringList OutputLines() const { return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// The program with these arguments and environment. A run that has not ended
// within the time is killed and reads as a crash.
inline ProgramRun RunProgram(
    const QString& program, const QStringList& arguments, int timeoutMs,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace tavro::test
