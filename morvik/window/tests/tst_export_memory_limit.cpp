// The export of the data set of 10^8 doubles that a file of 698 bytes
// declares, by a host whose address space is limited to 1.5 GB (its helper
// inherits the limit): reading it does not fit, and the host says so in the
// file-failure box, writes no file and ends by itself - with its helper, and
// when it reads the file itself because the helper cannot be run. And when
// the helper reads it whole but the host has no room for its own copy of the
// values (400 MB), the same.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

class ExportMemoryLimitTest : public QObject {
    Q_OBJECT

private slots:
    void aDataSetBeyondTheAddressSpaceIsSaidSo_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("megabytes");  // what the box says the work asks for
        // The reader's buffers beside the array (12 bytes a value).
        QTest::newRow("with the helper") << QStringList() << "1145";
        QTest::newRow("without the helper") << QStringList{QStringLiteral("--no-helper")} << "1145";
        // The host's copy (4 bytes a value), the helper with room enough.
        QTest::newRow("the host's own copy")
            << QStringList{QStringLiteral("--memory-left"), QStringLiteral("200"),
                           QStringLiteral("--helper-memory"), QStringLiteral("4096")}
            << "382";
    }

    void aDataSetBeyondTheAddressSpaceIsSaidSo() {
        QFETCH(QStringList, options);
        QFETCH(QString, megabytes);
        QTemporaryDir exports;
        QVERIFY(exports.isValid());
        const QString file = QStringLiteral(MORVIK_HOSTILE_FIXTURES "/float64-10000x10000-declared.hdf");

        QProcess host;
        host.setChildProcessModifier([] {
            const rlimit limit{1'500'000'000, 1'500'000'000};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        host.start(QStringLiteral(MORVIK_EXERCISE_PATH), options << file << exports.path());
        QVERIFY(host.waitForFinished(120'000));
        const QStringList lines =
            QString::fromLocal8Bit(host.readAllStandardOutput()).split(QLatin1Char('\n'));
        const QString output = lines.join(QLatin1Char('\n'));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QVERIFY2(host.exitCode() == 0, qPrintable(output));
        QVERIFY2(lines.contains(QStringLiteral("Export G/Big: not exported")), qPrintable(output));
        const QString box =
            QStringLiteral(
                "Box \"Error\": Can't read the HDF file \"%1\": |  | There is not enough memory to read "
                "it: the work asks for %2 MB.")
                .arg(file, megabytes);
        QVERIFY2(lines.contains(box), qPrintable(output));
        QCOMPARE(QDir(exports.path()).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(ExportMemoryLimitTest)
#include "tst_export_memory_limit.moc"
