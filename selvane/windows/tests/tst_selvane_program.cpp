// The real selvane program, started as the modelling system starts it, under
// the offscreen platform. Qt's painting log tells which windows came up.

#include "GuiTest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

QProcessEnvironment ProgramEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    return env;
}

// Starts the program, lets it run for a second, and returns what it logged.
// The program must still be running then; it is ended afterwards.
QString RunForASecond(const QStringList& arguments, bool& stillRunning) {
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(SELVANE_PROGRAM, arguments);
    if (!program.waitForStarted(5000)) return {};
    QTest::qWait(1000);
    stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(5000);
    return QString::fromLocal8Bit(program.readAll());
}

}  // namespace

class SelvaneProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndShowsTheMainWindowOnItsDataFile() {
        // A copy of the sample data file: the program may rewrite its file.
        QFile example(SELVANE_EXAMPLE);
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray bytes = example.readAll();
        selvane::test::DataFileFixture file;
        file.write(bytes);
        bool running = false;
        const QString log = RunForASecond({"-f", file.qpath()}, running);
        QVERIFY2(running, qPrintable(log));
        QVERIFY2(log.contains("Drawing") && log.contains("name=\"frmProperties\""), qPrintable(log));
        QVERIFY2(!log.contains("QMessageBox"), qPrintable(log));
        QCOMPARE(file.read(), bytes);
    }

    void reportsAMissingDataFileInARealMessageBox() {
        selvane::test::DataFileFixture file;
        bool running = false;
        const QString log = RunForASecond({"-f", file.qpath()}, running);
        QVERIFY(running);  // the box waits for the user
        QVERIFY2(log.contains("QMessageBox"), qPrintable(log));
        QVERIFY(!file.exists());
    }

    // Without a display Qt would abort; the program says what it needs instead.
    void withoutADisplaySaysWhatItNeeds() {
        selvane::test::DataFileFixture file;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(SELVANE_PROGRAM, {"-f", file.qpath()});
        QVERIFY(program.waitForFinished(10000));
        const QString output = QString::fromLocal8Bit(program.readAll());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(output.contains("Selvane needs a graphical display for its windows and could not open one "
                                 "(DISPLAY is not set)."),
                 qPrintable(output));
        QVERIFY2(output.contains("xvfb-run -a scripts/run.sh"), qPrintable(output));
        QVERIFY(!file.exists());
    }
};

QTEST_MAIN(SelvaneProgramTest)
#include "tst_selvane_program.moc"
