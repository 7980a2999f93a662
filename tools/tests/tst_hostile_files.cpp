// The host tool on every hostile results file: it never dies by a signal,
// whatever HDF4 does with the file, and it shows what there is to show.

#include "tests/support/HostProgram.h"

#include <QDir>
#include <QTest>

namespace {

using tools::test::HostRun;
using tools::test::RunHostProgram;

const QString HostileFixtures = QStringLiteral(MORVIK_HOSTILE_FIXTURES);

// The host on the file, answering its message boxes and quitting.
HostRun RunHost(const QString& file) { return RunHostProgram({QStringLiteral("--batch"), file}, 120'000); }

// The tree the host listed, the file item's text replaced by F.
QStringList ListedTree(const HostRun& run, const QString& file) {
    const QStringList output = run.OutputLines();
    const qsizetype start = output.indexOf(QStringLiteral("Tree:"));
    if (start < 0) return {};
    QStringList tree = output.mid(start + 1);
    tree.replaceInStrings(file, QStringLiteral("F"));
    return tree;
}

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

private slots:
    void theHostSurvivesEveryFile_data() {
        QTest::addColumn<QString>("file");
        QStringList files = QDir(HostileFixtures).entryList({QStringLiteral("*.hdf")}, QDir::Files);
        QVERIFY(files.size() >= 7);
        // The host would only wait out the helper's time limit on it, which
        // the browser's own test of the file does once.
        QVERIFY(files.removeOne(QStringLiteral("helper-endless-loop.hdf")));
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << HostileFixtures + QLatin1Char('/') + name;
    }

    void theHostSurvivesEveryFile() {
        QFETCH(QString, file);
        const HostRun run = RunHost(file);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        // 0: a browser window; 1: a message said why there is none.
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.output));
        if (run.exitCode == 1)
            QVERIFY2(run.OutputLines().filter(QStringLiteral("Message box \"Error\"")).size() == 1,
                     qPrintable(run.output));
    }

    void whatTheHostShows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");  // a message box the host answered, or empty
        QTest::addColumn<QStringList>("tree");
        const QString damaged = QStringLiteral(
            "Message box \"Error\": The HDF file \"%1\" is damaged: the HDF4 library failed while reading "
            "it.");
        QTest::newRow("rank 40") << "rank-40.hdf" << 1 << damaged << QStringList();
        QTest::newRow("a data-set name of 300 characters")
            << "data-set-name-300-characters.hdf" << 1 << damaged << QStringList();
        // The helper's open stops with the module's own error, which the box
        // shows (its first line here); the file is not opened again in the
        // host, where HDF4 would crash.
        QTest::newRow("a module stop")
            << "module-stop-then-crash-in-host.hdf" << 1
            << "Message box \"Error\": Can't read the HDF file \"%1\":" << QStringList();
        QTest::newRow("rank 33")
            << "rank-33.hdf" << 0
            << "Message box \"Information\": The tree shows only part of the file: one data set "
               "in it is damaged (HDF4 reports more than 32 dimensions) and is left out."
            << QStringList{"  F", "    Ranks"};
        QTest::newRow("groups only") << "groups-only-no-data-sets.hdf" << 0 << QString()
                                     << QStringList{"  F", "    GroupA", "      GroupC_child", "    GroupB",
                                                    "    GroupD_last_created"};
        QTest::newRow("one group") << "one-group-no-data-sets.hdf" << 0 << QString()
                                   << QStringList{"  F", "    OnlyGroup"};
    }

    void whatTheHostShows() {
        QFETCH(QString, name);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QStringList, tree);
        const QString file = HostileFixtures + QLatin1Char('/') + name;
        const HostRun run = RunHost(file);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, exitCode);
        const QStringList boxes = run.OutputLines().filter(QStringLiteral("Message box "));
        QCOMPARE(boxes, message.isEmpty() ? QStringList() : QStringList{message.arg(file)});
        QCOMPARE(ListedTree(run, file), tree);
    }
};

QTEST_MAIN(HostileFilesTest)
#include "tst_hostile_files.moc"
