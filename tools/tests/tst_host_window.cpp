// The host tool used over a session: files opened one after another from its
// File menu, each browser closed with Esc or its close box.

#include "morvik-host/HostWindow.h"
#include "morvik-host/MessageText.h"
#include "morvik.h"
#include "window/tests/support/FileTextCases.h"
#include "window/tests/support/FixtureFile.h"

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <string>

using morvik::test::FixtureFile;

class HostWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QByteArray file;  // the name's bytes, as the host takes it

private slots:
    void initTestCase();
    void closedBrowsersDoNotPileUp_data();
    void closedBrowsersDoNotPileUp();
    void openBrowsersStay();
    void messagesShowFileTextsAsUtf8OrLatin1();
};

void HostWindowTest::initTestCase() {
    QVERIFY(dir.isValid());
    file = QFile::encodeName(dir.filePath(QStringLiteral("results.hdf")));
    FixtureFile f(file.toStdString());
    f.addDataSet("d", {3}, f.addGroup("G"));
}

void HostWindowTest::closedBrowsersDoNotPileUp_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void HostWindowTest::closedBrowsersDoNotPileUp() {
    QFETCH(bool, byEscape);
    HostWindow host(&Morvik);
    host.show();
    for (int round = 0; round < 5; ++round) {
        QVERIFY(host.openResults(file));
        const QList<QDialog*> browsers = host.findChildren<QDialog*>();
        QCOMPARE(browsers.size(), 1);
        QPointer<QDialog> browser = browsers.first();
        QVERIFY(browser->isVisible());
        if (byEscape) QTest::keyClick(browser->findChild<QTreeWidget*>(), Qt::Key_Escape);
        else browser->close();
        // The host lets the closed browser go once control is back in its loop.
        QTRY_VERIFY(browser.isNull());
    }
}

void HostWindowTest::openBrowsersStay() {
    HostWindow host(&Morvik);
    host.show();
    QVERIFY(host.openResults(file));
    QVERIFY(host.openResults(file));
    QCoreApplication::processEvents();
    QCOMPARE(host.findChildren<QDialog*>().size(), 2);
}

void HostWindowTest::messagesShowFileTextsAsUtf8OrLatin1() {
    // The record's texts as the file stores them, listed by the browser's
    // rule: UTF-8 when valid, else Latin-1.
    for (const morvik::test::FileTextCase& c : morvik::test::FileTextCases()) {
        morvik::T_HDFItem item;
        std::memset(&item, ' ', sizeof item);
        std::memcpy(item.ItemName, c.bytes.data(), c.bytes.size());
        item.Tag = morvik::TagGroup;
        item.RefNum = 3;
        item.NAttributes = 1;
        item.AttrType[0] = morvik::AttrTypeText;
        std::memcpy(item.AttrName[0], c.bytes.data(), c.bytes.size());
        std::memcpy(item.AttrText[0], c.bytes.data(), c.bytes.size());
        const QStringList lines = DescribeMessage(morvik::MSG_ADD_COLOR, item);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0],
                 QStringLiteral("MSG_ADD_COLOR  \"%1\"  tag 1965  ref 3  attributes 1").arg(c.shown));
        QCOMPARE(lines[1], QStringLiteral("    1 %1 (text) \"%1\"").arg(c.shown));
    }
}

QTEST_MAIN(HostWindowTest)
#include "tst_host_window.moc"
