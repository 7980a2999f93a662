// The real selvane program, started as the modelling system starts it, under
// the offscreen platform. Qt's painting log tells which windows came up.

#include "GuiTest.h"
#include "ProgramRun.h"
#include "WithoutDisplay.h"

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

    // Without a display the program says so in its own message, before Qt
    // starts, and prints nothing else; with one named that Qt cannot open,
    // the message follows Qt's lines on it, in place of Qt's fatal text.
    void withoutADisplaySaysWhatItNeeds_data() {
        QTest::addColumn<QStringList>("display");  // the display variables set, NAME=VALUE
        QTest::addColumn<bool>("onlyTheMessage");
        QTest::newRow("none set") << QStringList{} << true;
        QTest::newRow("all set empty")
            << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << true;
        QTest::newRow("one that cannot be opened") << QStringList{"DISPLAY=:2147483"} << false;
    }

    void withoutADisplaySaysWhatItNeeds() {
        QFETCH(QStringList, display);
        QFETCH(bool, onlyTheMessage);
        const QString message = tavro::test::NoDisplayMessage(SELVANE_NO_DISPLAY);
        QVERIFY(message.startsWith("Selvane needs a graphical display"));
        selvane::test::DataFileFixture file;
        const tavro::test::ProgramRun run = tavro::test::RunProgram(
            SELVANE_PROGRAM, {"-f", file.qpath()}, 30'000, tavro::test::DisplayEnvironment(display));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output, QString());
        if (onlyTheMessage) {
            QCOMPARE(run.errors, message);
        } else {
            QVERIFY2(run.errors.endsWith(message), qPrintable(run.errors));
            QVERIFY2(!run.errors.contains("Reinstalling"), qPrintable(run.errors));
        }
        QVERIFY(!file.exists());
    }
};

QTEST_MAIN(SelvaneProgramTest)
#include "tst_selvane_program.moc"
