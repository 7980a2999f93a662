// Exports of data sets that declare more values than memory holds, by a host
// whose address space is limited to 1.1 GB (its helper inherits the limit):
// the export's whole need is checked before anything is allocated, and the
// host says what it asks for and what there is in the file-failure box,
// writes no file and ends by itself - with its helper, and when it reads the
// file itself because the helper is not there. A need that this
// process's own copy of the values already exceeds is refused before the
// helper is started at all.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

class ExportMemoryLimitTest : public QObject {
    Q_OBJECT

private slots:
    void aDataSetBeyondTheAddressSpaceIsSaidSo_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("megabytes");   // what the box says the work asks for
        QTest::addColumn<QString>("neverAsked");  // what no request to the helper names; empty: no check
        const QString doubles = QStringLiteral("float64-10000x10000-declared.hdf");
        // 10^8 doubles: the array, into which the reader puts them as
        // stored, and its conversion buffer, 12 bytes a value, in the helper;
        // read in the host, the 4 MB block the export writes through as well.
        QTest::newRow("with the helper") << doubles << "G/Big" << QStringList() << "1145" << QString();
        QTest::newRow("without the helper")
            << doubles << "G/Big" << QStringList{QStringLiteral("--no-helper")} << "1149" << QString();
        // The host's copy (4 bytes a value) and the 4 MB block its text is
        // written through do not fit: the helper, with room enough, is not
        // asked.
        QTest::newRow("the host's own copy")
            << doubles << "G/Big"
            << QStringList{QStringLiteral("--memory-left"), QStringLiteral("200"),
                           QStringLiteral("--helper-memory"), QStringLiteral("4096")}
            << "386"
            << "--values";
        // One changed byte: 20 x 268,435,486 float32 values. The host's copy
        // alone (20 GB, and the 4 MB block) is beyond its address space,
        // which is checked first; with the helper's array beside it, the
        // whole need is some 40 GB.
        QTest::newRow("20 GB declared") << QStringLiteral("export-declares-20GB.hdf")
                                        << "Bathymetry/Bathymetry" << QStringList() << "20485"
                                        << "268435486";
    }

    void aDataSetBeyondTheAddressSpaceIsSaidSo() {
        QFETCH(QString, fixture);
        QFETCH(QString, dataSet);
        QFETCH(QStringList, options);
        QFETCH(QString, megabytes);
        QFETCH(QString, neverAsked);
        QTemporaryDir exports;
        QVERIFY(exports.isValid());
        const QString file = QStringLiteral(MORVIK_HOSTILE_FIXTURES "/") + fixture;
        // The helper, noting each request.
        const QString requests = exports.filePath(QStringLiteral("requests.log"));
        if (!options.contains(QStringLiteral("--no-helper"))) {
            const QString helper = exports.filePath(QStringLiteral("noting-helper"));
            QFile script(helper);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\nexec '%2' \"$@\"\n")
                             .arg(requests, QStringLiteral(MORVIK_PROBE_PATH))
                             .toLocal8Bit());
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            options << QStringLiteral("--helper") << helper;
        }

        QProcess host;
        host.setChildProcessModifier([] {
            const rlimit limit{1'100'000'000, 1'100'000'000};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        host.start(QStringLiteral(MORVIK_EXERCISE_PATH), options << file << exports.path());
        QVERIFY(host.waitForFinished(120'000));
        const QStringList lines =
            QString::fromLocal8Bit(host.readAllStandardOutput()).split(QLatin1Char('\n'));
        const QString output = lines.join(QLatin1Char('\n'));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QVERIFY2(host.exitCode() == 0, qPrintable(output));
        QVERIFY2(lines.contains(QStringLiteral("Export %1: not exported").arg(dataSet)), qPrintable(output));
        const QRegularExpression box(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(
                QStringLiteral(
                    "Box \"Error\": Can't read the HDF file \"%1\": |  | There is not enough memory "
                    "to read it: the work asks for %2 MB, more than the ")
                    .arg(file, megabytes)) +
            QStringLiteral("[0-9]+ MB free\\.")));
        QVERIFY2(lines.indexOf(box) >= 0, qPrintable(output));
        QCOMPARE(QDir(exports.path()).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
        if (!neverAsked.isEmpty()) {
            QFile log(requests);
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString asked = QString::fromLocal8Bit(log.readAll());
            QVERIFY2(asked.contains(QStringLiteral("--list")), qPrintable(asked));
            QVERIFY2(!asked.contains(neverAsked), qPrintable(asked));
        }
    }
};

QTEST_MAIN(ExportMemoryLimitTest)
#include "tst_export_memory_limit.moc"
