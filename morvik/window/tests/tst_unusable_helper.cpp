// A host whose helper program is there but cannot be run (an empty file, one
// cut short, no execute bit, a missing interpreter, a folder or a link to
// nothing by its name), or starts but cannot be used (it exits with 126, 127 or 2, or with
// 0 and no answer of this library's form), on the file that HDF4 crashes on
// when the host's own process opens it after the helper: the host does not
// read the file itself, says in the box that the browser's helper program
// cannot be run, without calling the file damaged, gives the reason once on
// the console, and ends by itself. Only with no helper by that name at all
// does the host read files itself, and say so on the console.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The host's run on the file with the helper named (empty: --no-helper).
struct HostRun {
    QProcess::ExitStatus exitStatus;
    int exitCode;
    QString output;
    QString console;
};

HostRun RunHost(const QString& helper, const QString& file, const QString& folder) {
    QProcess host;
    const QStringList helperOptions = helper.isEmpty() ? QStringList{QStringLiteral("--no-helper")}
                                                       : QStringList{QStringLiteral("--helper"), helper};
    host.start(QStringLiteral(MORVIK_EXERCISE_PATH), helperOptions + QStringList{file, folder});
    if (!host.waitForFinished(60'000)) host.kill();
    host.waitForFinished();
    return {host.exitStatus(), host.exitCode(), QString::fromLocal8Bit(host.readAllStandardOutput()),
            QString::fromLocal8Bit(host.readAllStandardError())};
}

// Puts a helper of that kind at `path`: a script with that body, or one of
// the helpers that are there but cannot be run.
bool MakeHelper(const QString& path, const QString& kind, const QString& body) {
    if (kind == QStringLiteral("folder")) return QDir().mkdir(path);
    if (kind == QStringLiteral("link to nothing"))
        return QFile::link(QFileInfo(path).dir().filePath(QStringLiteral("nothing")), path);
    // The helper with only its first 4 KB, as an install broken off leaves it.
    if (kind == QStringLiteral("cut short"))
        return QFile::copy(QStringLiteral(MORVIK_PROBE_PATH), path) && QFile::resize(path, 4096);
    QByteArray text;
    if (kind == QStringLiteral("script") || kind == QStringLiteral("not executable"))
        text = ("#!/bin/sh\n" + body + "\n").toLocal8Bit();
    else if (kind == QStringLiteral("no interpreter")) text = "#!/no/such/interpreter\n";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size()) return false;
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return script.setPermissions(kind == QStringLiteral("not executable") ? readable
                                                                          : readable | QFileDevice::ExeOwner);
}

}  // namespace

class UnusableHelperTest : public QObject {
    Q_OBJECT

private slots:
    void theFileIsNotReadInTheHost_data() {
        QTest::addColumn<QString>("kind");  // "script" (a stand-in with that body), or a helper's state
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("exits 0 at once") << "script"
                                         << "exit 0"
                                         << "it ends without this library's answer";
        QTest::newRow("answers in another form") << "script"
                                                 << "echo nonsense >&3"
                                                 << "it ends without this library's answer";
        QTest::newRow("refuses the command line") << "script"
                                                  << "exit 2"
                                                  << "it does not take this library's command line";
        QTest::newRow("cannot be executed") << "script"
                                            << "exit 126"
                                            << "it exits with 126: it cannot be executed";
        QTest::newRow("cannot load what it needs") << "script"
                                                   << "exit 127"
                                                   << "it exits with 127: it cannot load what it needs";
        // There, and the system does not start it.
        QTest::newRow("an empty file") << "empty" << QString()
                                       << "Exec format error: it is empty, cut short or no program for this "
                                          "system";
        QTest::newRow("cut short") << "cut short" << QString()
                                   << "it is cut short: its file ends inside the program it holds";
        QTest::newRow("no execute bit") << "not executable"
                                        << "exec '" MORVIK_PROBE_PATH "' \"$@\""
                                        << "Permission denied";
        QTest::newRow("a missing interpreter")
            << "no interpreter" << QString()
            << "No such file or directory: the interpreter or loader it names is missing";
        QTest::newRow("a folder of that name") << "folder" << QString() << "it is a folder";
        QTest::newRow("a link to nothing")
            << "link to nothing" << QString() << "it is a link to a file that is not there";
    }

    void theFileIsNotReadInTheHost() {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString helper = dir.filePath(QStringLiteral("morvik-probe"));
        QVERIFY(MakeHelper(helper, kind, body));
        const QString file = QStringLiteral(MORVIK_HOSTILE_FIXTURES "/module-stop-then-crash-in-host.hdf");

        const HostRun run = RunHost(helper, file, dir.filePath(QStringLiteral("exports")));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("Window: no"),
                              QStringLiteral(
                                  "Box \"Error\": Can't read the HDF file \"%1\": |  | The browser's helper "
                                  "program %2 cannot be run.")
                                  .arg(file, helper)}));
        const QString said = QStringLiteral(
                                 "Morvik: the helper program %1 cannot be run (%2); results files are "
                                 "not read.\n")
                                 .arg(helper, reason);
        QVERIFY2(run.console.count(said) == 1, qPrintable(run.console));
        QVERIFY2(!run.console.contains(QStringLiteral("read without it")), qPrintable(run.console));
    }

    void withNoHelperTheHostReadsTheFileItself_data() {
        QTest::addColumn<QString>("helper");  // a name of nothing; empty: one in a folder that is not there
        QTest::newRow("nothing by that name") << "morvik-probe";
        QTest::newRow("no such folder") << QString();
    }

    void withNoHelperTheHostReadsTheFileItself() {
        QFETCH(QString, helper);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!helper.isEmpty()) helper = dir.filePath(helper);
        const QString file = QStringLiteral(MORVIK_HOSTILE_FIXTURES "/groups-only-no-data-sets.hdf");

        const HostRun run = RunHost(helper, file, dir.filePath(QStringLiteral("exports")));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        const QStringList output = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(output.value(0) == QStringLiteral("Window: yes"), qPrintable(run.output));
        QVERIFY2(output.filter(QStringLiteral("Box ")).isEmpty(), qPrintable(run.output));
        const QString said =
            QStringLiteral(
                "Morvik: the helper program %1 cannot be run (it is not beside the library); "
                "results files are read without it, so a file that crashes HDF4 ends this "
                "program.\n")
                .arg(helper.isEmpty() ? QStringLiteral("/nonexistent/morvik-probe") : helper);
        QVERIFY2(run.console.count(said) == 1, qPrintable(run.console));
    }
};

QTEST_MAIN(UnusableHelperTest)
#include "tst_unusable_helper.moc"
