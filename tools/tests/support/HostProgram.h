#pragma once
// For the tools' tests: the host program (MORVIK_HOST_PATH, defined by the
// test's target) started as a process, as a user starts it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tools::test {

struct HostRun {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString output, errors;  // standard output and standard error

    // Standard output by lines, empty ones left out.
    QStringList OutputLines() const { return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// The host with these arguments and environment. A run that has not ended
// within the time is killed and reads as a crash.
inline HostRun RunHostProgram(
    const QStringList& arguments, int timeoutMs,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(MORVIK_HOST_PATH), arguments);
    HostRun run;
    if (!host.waitForFinished(timeoutMs)) {
        host.kill();
        host.waitForFinished();
        return run;
    }
    run.exitStatus = host.exitStatus();
    run.exitCode = host.exitCode();
    run.output = QString::fromLocal8Bit(host.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(host.readAllStandardError());
    return run;
}

}  // namespace tools::test
