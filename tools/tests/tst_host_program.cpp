// The host tool started as a user starts it. Where there is no display, its
// usage needs none, and its windows end in its own message, before Qt starts,
// not in Qt's lines and abort; its batch run needs only the offscreen
// platform, and takes a file name's bytes as given.

#include "WithoutDisplay.h"
#include "tests/support/HostProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

using tavro::test::DisplayEnvironment;
using tools::test::HostRun;
using tools::test::RunHostProgram;

const QString Message = tavro::test::NoDisplayMessage(QStringLiteral(MORVIK_HOST_NO_DISPLAY));

// A file name in Latin-1, which is not UTF-8 ("\xC1gua latin1 \xBAC.hdf"),
// in C++ and as printf(1) makes it.
constexpr char Latin1Name[] = "\301gua latin1 \272C.hdf";
const QString Latin1NameInPrintf = QStringLiteral(R"(\301gua latin1 \272C.hdf)");

// A file removed when this goes.
struct RemovedAtEnd {
    std::filesystem::path path;
    ~RemovedAtEnd() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// The tree a batch run lists, without its first item, the file's own (its
// name).
QStringList TreeBelowTheFile(const HostRun& run) {
    const QStringList lines = run.OutputLines();
    const qsizetype tree = lines.indexOf(QStringLiteral("Tree:"));
    return tree < 0 ? QStringList() : lines.mid(tree + 2);
}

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

    // A faulty command line is said with its arguments as they were given.
    void faultyCommandLineQuotesItsArguments_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option")
            << QStringLiteral("--bogus") << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("unknown option, not ASCII")
            << QStringLiteral("--b\u00F6gus") << QStringLiteral("Unknown option 'b\u00F6gus'.");
        QTest::newRow("no value") << QStringLiteral("--library")
                                  << QStringLiteral("Missing value after '--library'.");
    }

    void faultyCommandLineQuotesItsArguments() {
        QFETCH(QString, argument);
        QFETCH(QString, error);
        const HostRun run = RunHostProgram({QStringLiteral(MORVIK_SAMPLE_RESULTS), argument}, 30'000,
                                           DisplayEnvironment({"QT_QPA_PLATFORM=offscreen"}));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("morvik-host: ") + error + QLatin1Char('\n')),
                 qPrintable(run.errors));
        QVERIFY2(run.output.isEmpty(), qPrintable(run.output));
    }

    // A file name is bytes: one that is not UTF-8 (here Latin-1) names its
    // file as well, and the browser shows the file's whole tree.
    void batchTakesTheFileNamesBytes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path folder = QFile::encodeName(dir.path()).toStdString();
        // Qt, which names files by text, cannot remove it with the folder.
        const RemovedAtEnd copy{folder / Latin1Name};
        std::filesystem::copy_file(MORVIK_SAMPLE_RESULTS, copy.path);

        // Qt's process arguments are text, so a shell makes the name's bytes.
        const HostRun run = tavro::test::RunProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" --batch \"$1/$(printf '%1')\"").arg(Latin1NameInPrintf),
             QStringLiteral(MORVIK_HOST_PATH), dir.path()},
            30'000, DisplayEnvironment({"QT_QPA_PLATFORM=offscreen"}));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output + run.errors));

        // The tree below the file's own item is the sample's.
        const HostRun sample =
            RunHostProgram({QStringLiteral("--batch"), QStringLiteral(MORVIK_SAMPLE_RESULTS)}, 30'000,
                           DisplayEnvironment({"QT_QPA_PLATFORM=offscreen"}));
        QCOMPARE(sample.exitCode, 0);
        const QStringList tree = TreeBelowTheFile(run), sampleTree = TreeBelowTheFile(sample);
        QVERIFY2(!sampleTree.isEmpty(), qPrintable(sample.output));
        QCOMPARE(tree, sampleTree);
    }
};

QTEST_GUILESS_MAIN(HostProgramTest)
#include "tst_host_program.moc"
