// The browser's "opened for reading" boundary: the file is open exactly while
// the work runs, and a fatal stop anywhere inside ends in the failure box,
// with nothing left open, instead of the end of the host's process.

#include "hdf/ModuleHDFOutput.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "window/OpenedForReading.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/TestHost.h"

#include <hdf/mfhdf.h>

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

using namespace morvik;
using morvik::test::FileIdOpen;
using morvik::test::FixtureFile;
using morvik::test::MessageRecorder;

// One fixture file, holding group "G" with the 3-element data set "ds", is built once and opened
// by each test.
class OpenedForReadingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string file;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        file = dir.filePath(QStringLiteral("results.hdf")).toStdString();
        FixtureFile f(file);
        f.addDataSet("ds", {3}, f.addGroup("G"));
    }

    void theFileIsOpenForTheWorkOnly() {
        MessageRecorder boxes;
        QWidget owner;
        std::int32_t fileId = -1, sdId = -1, ready = 0;
        // The name carries two trailing blanks, and the call still succeeds, so the blanks are
        // dropped before the file is opened.
        const bool read = WithFileOpenedForReading(file + "  ", &owner, [&](const OpenedForReading& opened) {
            ReadyHDFObj(opened.Instance(), ready);
            fileId = opened.FileID();
            sdId = opened.SDID();
            QVERIFY(FileIdOpen(fileId));
            // The handles the boundary hands out must be the instance's own fields, not separate
            // copies of them.
            QCOMPARE(fileId, opened.Instance()->FileID);
            QCOMPARE(sdId, opened.Instance()->SDID);
            // The SD interface is live inside the work: "ds" is found at index 0.
            QCOMPARE(SDnametoindex(sdId, "ds"), 0);
        });
        QVERIFY(read);
        QCOMPARE(ready, 9);  // idle
        // Once the call returns, the file id is no longer open.
        QVERIFY(!FileIdOpen(fileId));
        QVERIFY(boxes.boxes.empty());
    }

    void aStopInTheWorkEndsInTheFailureBox_data() {
        QTest::addColumn<bool>("ownerGoes");
        QTest::newRow("owner stays") << false;
        QTest::newRow("owner deleted by the work") << true;
    }

    void aStopInTheWorkEndsInTheFailureBox() {
        QFETCH(bool, ownerGoes);
        MessageRecorder boxes;
        // Held on the heap so the work itself can delete the owner while it runs.
        auto owner = std::make_unique<QWidget>();
        // The address is kept for comparison because the owner may be gone by then.
        QWidget* const ownerAddress = owner.get();
        std::int32_t fileId = -1;
        bool returnedFromStop = false;
        const bool read = WithFileOpenedForReading(file, owner.get(), [&](const OpenedForReading& opened) {
            fileId = opened.FileID();
            if (ownerGoes) owner.reset();
            Write_Lock(opened.Instance());
            Write_Lock(opened.Instance());  // misuse: a fatal stop
            returnedFromStop = true;
        });
        QVERIFY(!read);
        QVERIFY(!returnedFromStop);
        QVERIFY(!FileIdOpen(fileId));  // the instance was abandoned and its file closed
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        const auto& box = boxes.boxes[0];
        // A deleted owner must give the box no parent rather than its old address.
        QCOMPARE(box.owner, ownerGoes ? nullptr : ownerAddress);
        QCOMPARE(box.icon, MessageIcon::Critical);
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Can't read the HDF file \"%1\":\n\n"
                                          "Fatal error. Trying to WRITE_LOCK when it is already WRITE_LOCK.\n"
                                          "Subroutine Write_Lock; module ModuleHDFOutput. ERR02.")
                               .arg(QString::fromStdString(file)));
    }

    void aFileThatCannotBeOpenedRunsNoWork() {
        MessageRecorder boxes;
        QWidget owner;
        bool ran = false;
        const std::string missing = dir.filePath(QStringLiteral("missing.hdf")).toStdString();
        // The open fails before the work runs, so the lambda is never called and exactly one box
        // names the owner.
        QVERIFY(!WithFileOpenedForReading(missing, &owner, [&](const OpenedForReading&) { ran = true; }));
        QVERIFY(!ran);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].owner, &owner);

        // The boundary is gone with the call: the next piece of work opens
        // its own instance and succeeds.
        QVERIFY(WithFileOpenedForReading(file, &owner, [](const OpenedForReading&) {}));
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
    }
};

QTEST_MAIN(OpenedForReadingTest)
#include "tst_opened_for_reading.moc"
