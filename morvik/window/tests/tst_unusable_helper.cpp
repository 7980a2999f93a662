// A host whose helper program starts but cannot be used (it exits with 126,
// 127 or 2, or with 0 and no answer of this library's form), on the file
// that HDF4 crashes on when the host's own process opens it after the
// helper: the host does not read the file itself, says in the box that the
// browser's helper program cannot be run, without calling the file damaged,
// gives the reason once on the console, and ends by itself.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class UnusableHelperTest : public QObject {
    Q_OBJECT

private slots:
    void theFileIsNotReadInTheHost_data() {
        QTest::addColumn<QString>("body");  // the stand-in helper's script
        QTest::addColumn<QString>("reason");
        QTest::newRow("exits 0 at once") << "exit 0"
                                         << "it ends without this library's answer";
        QTest::newRow("answers in another form") << "echo nonsense >&3"
                                                 << "it ends without this library's answer";
        QTest::newRow("refuses the command line") << "exit 2"
                                                  << "it does not take this library's command line";
        QTest::newRow("cannot be executed") << "exit 126"
                                            << "it exits with 126: it cannot be executed";
        QTest::newRow("cannot load what it needs") << "exit 127"
                                                   << "it exits with 127: it cannot load what it needs";
    }

    void theFileIsNotReadInTheHost() {
        QFETCH(QString, body);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString helper = dir.filePath(QStringLiteral("stand-in"));
        {
            QFile script(helper);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(("#!/bin/sh\n" + body + "\n").toLocal8Bit());
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        const QString file = QStringLiteral(MORVIK_HOSTILE_FIXTURES "/module-stop-then-crash-in-host.hdf");

        QProcess host;
        host.start(QStringLiteral(MORVIK_EXERCISE_PATH),
                   {QStringLiteral("--helper"), helper, file, dir.path()});
        QVERIFY(host.waitForFinished(60'000));
        const QString output = QString::fromLocal8Bit(host.readAllStandardOutput());
        const QString console = QString::fromLocal8Bit(host.readAllStandardError());
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("Window: no"),
                              QStringLiteral(
                                  "Box \"Error\": Can't read the HDF file \"%1\": |  | The browser's helper "
                                  "program %2 cannot be run.")
                                  .arg(file, helper)}));
        const QString said = QStringLiteral(
                                 "Morvik: the helper program %1 cannot be run (%2); results files are "
                                 "not read.\n")
                                 .arg(helper, reason);
        QVERIFY2(console.count(said) == 1, qPrintable(console));
        QVERIFY2(!console.contains(QStringLiteral("read without it")), qPrintable(console));
    }
};

QTEST_MAIN(UnusableHelperTest)
#include "tst_unusable_helper.moc"
