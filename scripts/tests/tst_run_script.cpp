// scripts/run.sh as a newcomer starts it, in a copy of the tree whose package
// installation and build are stand-ins that note what they were asked, and
// whose built programs only say how they were started. Without a display it
// builds nothing and says what the real program says; with one it builds only
// what it runs.

#include "ProgramRun.h"
#include "WithoutDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tavro::test::DisplayEnvironment;
using tavro::test::ProgramRun;
using tavro::test::RunProgram;

const QString Source = QStringLiteral(TAVRO_SOURCE_DIR);

// What the real program says when started without a display.
QString SaidWithoutDisplay(const QString& program) {
    return RunProgram(program, {}, 30'000, DisplayEnvironment()).errors;
}

// A temporary tree holding run.sh, the programs' messages and a sample; the
// installation ends with STAND_IN_INSTALL_STATUS, the build notes its targets
// in `built`, and the programs print how they were started.
class StandInTree {
public:
    StandInTree() {
        Write("scripts/run.sh", Read(Source + "/scripts/run.sh"));
        Write("scripts/install-deps.sh", "#!/bin/sh\nexit \"${STAND_IN_INSTALL_STATUS:-0}\"\n");
        Write("scripts/build.sh", "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/../built\"\n");
        Write("build/selvane/selvane", "#!/bin/sh\necho \"selvane $*\"\n");
        Write("build/tools/morvik-host", "#!/bin/sh\necho \"morvik-host $*\"\n");
        for (const char* text : {"selvane/NoDisplay.txt", "tools/morvik-host/NoDisplay.txt"})
            Write(text, Read(Source + "/" + text));
        Write("examples/WaterProperties.dat", "the sample\n");
    }

    QString Path(const QString& name = {}) const {
        return name.isEmpty() ? dir_.path() : dir_.filePath(name);
    }
    QString Built() const { return QString::fromLocal8Bit(Read(Path("built"))); }

    // run.sh with these arguments, started from the top of the tree.
    ProgramRun Run(const QStringList& arguments, QProcessEnvironment environment) const {
        environment.remove("BUILD_DIR");
        return RunProgram(QStringLiteral("/bin/sh"),
                          QStringList{"-c", "cd \"$0\" && exec scripts/run.sh \"$@\"", Path()} + arguments,
                          30'000, environment);
    }

private:
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Write(const QString& name, const QByteArray& bytes) const {
        QDir(dir_.path()).mkpath(QFileInfo(name).path());
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QTemporaryDir dir_;
};

}  // namespace

class RunScriptTest : public QObject {
    Q_OBJECT

private slots:
    void buildsOnlyWithADisplayAndOnlyWhatItRuns_data() {
        QTest::addColumn<QStringList>("display");  // the display variables set, NAME=VALUE
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("installStatus");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("built");   // the targets the build was asked for, a line per build
        QTest::addColumn<QString>("ran");     // the last line of standard output: the program started
        QTest::addColumn<QString>("saysAs");  // the real program whose no-display message is said
        const QString selvane = QStringLiteral(SELVANE_PROGRAM);
        const QString host = QStringLiteral(MORVIK_HOST_PATH);
        const QStringList allEmpty{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
        const QStringList none;
        QTest::newRow("no display") << none << none << 0 << 1 << ""
                                    << "" << selvane;
        QTest::newRow("no display, morvik") << none << QStringList{"morvik"} << 0 << 1 << ""
                                            << "" << host;
        QTest::newRow("no display, a data file") << none << QStringList{"data.dat"} << 0 << 1 << ""
                                                 << "" << selvane;
        QTest::newRow("display variables empty") << allEmpty << QStringList{"morvik"} << 0 << 1 << ""
                                                 << "" << host;
        QTest::newRow("the installation fails") << none << none << 100 << 100 << ""
                                                << ""
                                                << "";
        QTest::newRow("DISPLAY") << QStringList{"DISPLAY=:5"} << none << 0 << 0 << "selvane\n"
                                 << "selvane -f @/build/WaterProperties.dat"
                                 << "";
        QTest::newRow("QT_QPA_PLATFORM, morvik")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"morvik"} << 0 << 0
            << "morvik-host morvik morvik-probe sample_results\n"
            << "morvik-host @/build/tools/sample_results.hdf"
            << "";
        QTest::newRow("WAYLAND_DISPLAY, a data file")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{"data.dat"} << 0 << 0 << "selvane\n"
            << "selvane -f @/data.dat"
            << "";
    }

    void buildsOnlyWithADisplayAndOnlyWhatItRuns() {
        QFETCH(QStringList, display);
        QFETCH(QStringList, arguments);
        QFETCH(int, installStatus);
        QFETCH(int, exitCode);
        QFETCH(QString, built);
        QFETCH(QString, ran);
        QFETCH(QString, saysAs);
        const StandInTree tree;
        QProcessEnvironment environment = DisplayEnvironment(display);
        environment.insert("STAND_IN_INSTALL_STATUS", QString::number(installStatus));
        const ProgramRun run = tree.Run(arguments, environment);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(tree.Built(), built);
        if (saysAs.isEmpty()) {
            QCOMPARE(run.errors, QString());
        } else {
            const QString message = SaidWithoutDisplay(saysAs);
            QVERIFY(message.contains("needs a graphical display"));
            QCOMPARE(run.errors, message);
        }
        const QString top = QDir(tree.Path()).canonicalPath();
        QCOMPARE(run.OutputLines().value(run.OutputLines().size() - 1), QString(ran).replace('@', top));
    }
};

QTEST_GUILESS_MAIN(RunScriptTest)
#include "tst_run_script.moc"
