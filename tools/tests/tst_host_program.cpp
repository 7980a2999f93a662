// The host tool started as a user starts it, where there is no display: its
// usage needs none, and its windows end in a message that says what they
// need, not in Qt's abort.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

struct Run {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString output, errors;
};

// The host with these arguments, without any display.
Run RunWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(MORVIK_HOST_PATH), arguments);
    Run run;
    if (!host.waitForFinished(30'000)) {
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
        const Run run = RunWithoutDisplay(arguments);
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
        const Run run = RunWithoutDisplay({option});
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
