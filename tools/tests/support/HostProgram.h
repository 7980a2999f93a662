#pragma once
// For the tools' tests: the host program (MORVIK_HOST_PATH, defined by the
// test's target) started as a process, as a user starts it.

#include "ProgramRun.h"

namespace tools::test {

using HostRun = tavro::test::ProgramRun;

// The host with these arguments and environment. A run that has not ended
// within the time is killed and reads as a crash.
inline HostRun RunHostProgram(
    const QStringList& arguments, int timeoutMs,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return tavro::test::RunProgram(QStringLiteral(MORVIK_HOST_PATH), arguments, timeoutMs, environment);
}

}  // namespace tools::test
