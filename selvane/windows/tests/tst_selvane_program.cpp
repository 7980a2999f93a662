// The real selvane program, started as the modelling system starts it, under
// the offscreen platform. Qt's painting log tells which windows came up.

#include "GuiTest.h"
#include "WithoutDisplay.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>

namespace {

QProcessEnvironment ProgramEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    return env;
}

// True when the log shows a window of the class painted.
bool Painted(const QString& log, const QString& windowClass) {
    const QString painted = QStringLiteral(" of %1(").arg(windowClass);
    const QStringList lines = log.split(QLatin1Char('\n'));
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.contains(QLatin1String("qt.widgets.painting: Drawing ")) && line.contains(painted);
    });
}

// Starts the program and waits until its log shows a window of the class
// painted, for at most 30 s; returns the log. The program must still be
// running then; it is ended afterwards.
QString RunUntilPainted(const QStringList& arguments, const QString& windowClass, bool& stillRunning) {
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(SELVANE_PROGRAM, arguments);
    QString log;
    const QDeadlineTimer ceiling(30'000);
    while (!Painted(log, windowClass) && program.state() != QProcess::NotRunning && !ceiling.hasExpired()) {
        program.waitForReadyRead(ceiling.remainingTime());
        log += QString::fromLocal8Bit(program.readAll());
    }
    stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(30'000);
    return log + QString::fromLocal8Bit(program.readAll());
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
        const QString log = RunUntilPainted({"-f", file.qpath()}, "selvane::frmProperties", running);
        QVERIFY2(running, qPrintable(log));
        QVERIFY2(Painted(log, "selvane::frmProperties"), qPrintable(log));
        QVERIFY2(!log.contains("QMessageBox"), qPrintable(log));
        QCOMPARE(file.read(), bytes);
    }

    void reportsAMissingDataFileInARealMessageBox() {
        selvane::test::DataFileFixture file;
        bool running = false;
        const QString log = RunUntilPainted({"-f", file.qpath()}, "QMessageBox", running);
        QVERIFY(running);  // the box waits for the user
        QVERIFY2(Painted(log, "QMessageBox"), qPrintable(log));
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
        tavro::test::CheckSaysItNeedsADisplay(run, message, onlyTheMessage);
        QVERIFY(!file.exists());
    }
};

QTEST_MAIN(SelvaneProgramTest)
#include "tst_selvane_program.moc"
