// The host tool started as a user starts it, where there is no display: its
// usage needs none, and its windows end in its own message, before Qt starts,
// not in Qt's lines and abort.

#include "WithoutDisplay.h"
#include "tests/support/HostProgram.h"

#include <QTest>

namespace {

using tavro::test::DisplayEnvironment;
using tools::test::HostRun;
using tools::test::RunHostProgram;

const QString Message = tavro::test::NoDisplayMessage(QStringLiteral(MORVIK_HOST_NO_DISPLAY));

}  // namespace

class HostProgramTest : public QObject {
    Q_OBJECT

private slots:
    void windowsWithoutADisplaySayWhatTheyNeed_data() {
        QTest::addColumn<QStringList>("display");  // the display variables set, NAME=VALUE
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onlyTheMessage");  // else Qt's lines on the display come first
        const QString sample = QStringLiteral(MORVIK_SAMPLE_RESULTS);
        const QStringList allEmpty{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
        QTest::newRow("a results file") << QStringList{} << QStringList{sample} << true;
        QTest::newRow("no file") << QStringList{} << QStringList{} << true;
        QTest::newRow("--batch") << QStringList{} << QStringList{"--batch", sample} << true;
        QTest::newRow("all set empty") << allEmpty << QStringList{sample} << true;
        QTest::newRow("one that cannot be opened")
            << QStringList{"DISPLAY=:2147483"} << QStringList{sample} << false;
    }

    void windowsWithoutADisplaySayWhatTheyNeed() {
        QFETCH(QStringList, display);
        QFETCH(QStringList, arguments);
        QFETCH(bool, onlyTheMessage);
        QVERIFY(Message.startsWith(QStringLiteral("morvik-host needs a graphical display")));
        const HostRun run = RunHostProgram(arguments, 30'000, DisplayEnvironment(display));
        tavro::test::CheckSaysItNeedsADisplay(run, Message, onlyTheMessage);
    }

    void usageNeedsNoDisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    void usageNeedsNoDisplay() {
        QFETCH(QString, option);
        const HostRun run = RunHostProgram({option}, 30'000, DisplayEnvironment());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.startsWith(QStringLiteral("Usage: ")), qPrintable(run.output));
        for (const char* part : {"--library <path>", "--batch", "--grab <image>", "results"})
            QVERIFY2(run.output.contains(QLatin1String(part)), qPrintable(run.output));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
    }

    // The offscreen platform is a display for the batch run of scripts and tests.
    void batchRunsOffscreen() {
        const HostRun run = RunHostProgram({QStringLiteral("--batch"), QStringLiteral(MORVIK_SAMPLE_RESULTS)},
                                           30'000, DisplayEnvironment({"QT_QPA_PLATFORM=offscreen"}));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.OutputLines().contains(QStringLiteral("Tree:")), qPrintable(run.output));
        QVERIFY2(!run.errors.contains(QStringLiteral("graphical display")), qPrintable(run.errors));
    }
};

QTEST_GUILESS_MAIN(HostProgramTest)
#include "tst_host_program.moc"
