// The host tool started as a user starts it, where there is no display: its
// usage needs none, and its windows end in a message that says what they
// need, not in Qt's abort.

#include "tests/support/HostProgram.h"

#include <QProcessEnvironment>
#include <QTest>

namespace {

using tools::test::HostRun;
using tools::test::RunHostProgram;

// The host with these arguments, without any display.
HostRun RunWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    return RunHostProgram(arguments, 30'000, env);
}

}  // namespace

class HostProgramTest : public QObject {
    Q_OBJECT

private slots:
    void windowsWithoutADisplaySayWhatTheyNeed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a results file") << QStringList{QStringLiteral(MORVIK_SAMPLE_RESULTS)};
        QTest::newRow("no file") << QStringList{};
        QTest::newRow("--batch") << QStringList{QStringLiteral("--batch"),
                                                QStringLiteral(MORVIK_SAMPLE_RESULTS)};
    }

    void windowsWithoutADisplaySayWhatTheyNeed() {
        QFETCH(QStringList, arguments);
        const HostRun run = RunWithoutDisplay(arguments);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.errors.contains(QStringLiteral("morvik-host needs a graphical display for its windows and "
                                               "could not open one (DISPLAY is not set).")),
            qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("xvfb-run -a scripts/run.sh morvik")),
                 qPrintable(run.errors));
    }

    void usageNeedsNoDisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    void usageNeedsNoDisplay() {
        QFETCH(QString, option);
        const HostRun run = RunWithoutDisplay({option});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.startsWith(QStringLiteral("Usage: ")), qPrintable(run.output));
        for (const char* part : {"--library <path>", "--batch", "--grab <image>", "results"})
            QVERIFY2(run.output.contains(QLatin1String(part)), qPrintable(run.output));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
    }
};

QTEST_GUILESS_MAIN(HostProgramTest)
#include "tst_host_program.moc"
