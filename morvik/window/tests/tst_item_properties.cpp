// "Properties..." on the selected item, through the tree window and its menu:
// the properties dialog's fields and attribute rows.

#include "base/FixedText.h"
#include "morvik.h"
#include "window/ItemPropertiesDialog.h"
#include "window/PopupCommands.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/FixtureFile.h"
#include "window/tests/support/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace morvik;
using morvik::test::BrowserDriver;
using morvik::test::FixtureFile;
using morvik::test::OnNextModalDialog;

namespace {

// What the dialog showed.
struct Shown {
    QWidget* owner = nullptr;
    bool modal = false;
    QString title, name, ref, type, rank;
    bool editsDisabled = false;
    // Each entry joins a column's header text and its width in pixels with '/', so "Attribute/120"
    // checks the caption and the width at once.
    QStringList headers;
    QStringList rows;  // "attribute=value"
};

// Reads the dialog while it is still open, looking the widgets up by object names of the form
// "id<number>"; ShowProperties calls it before it clicks the closing button.
Shown Read(QDialog* dialog) {
    Shown shown;
    shown.owner = dialog->parentWidget();
    shown.modal = dialog->isModal();
    shown.title = dialog->windowTitle();
    // Turns a numeric id into the line edit's object name, for example 1005 into "id1005".
    auto edit = [&](int id) { return dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id)); };
    shown.name = edit(1005)->text();
    shown.ref = edit(1006)->text();
    shown.type = edit(1008)->text();
    shown.rank = edit(1009)->text();
    // True only when all four edits are disabled; a single enabled field makes it false.
    shown.editsDisabled = !edit(1005)->isEnabled() && !edit(1006)->isEnabled() && !edit(1008)->isEnabled() &&
                          !edit(1009)->isEnabled();
    // The attribute list: column 0 of each row is read as the attribute's name and column 1 as its
    // value.
    auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("id1014"));
    for (int c = 0; c < list->columnCount(); ++c)
        shown.headers << list->horizontalHeaderItem(c)->text() + QLatin1Char('/') +
                             QString::number(list->columnWidth(c));
    for (int r = 0; r < list->rowCount(); ++r)
        shown.rows << list->item(r, 0)->text() + QLatin1Char('=') + list->item(r, 1)->text();
    return shown;
}

}  // namespace

// Every test works on one fixture file built once in initTestCase, and each test opens its own
// browser window on it, so nothing a test does in a window carries over to the next.
class ItemPropertiesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string file;
    // References returned by the fixture builder when the group and data set were added, later
    // compared with the text of the "Ref. Num." field.
    std::int32_t refData = 0, refGroup = 0;

    // Chooses "Properties..." over the item and reads the dialog, closing it
    // with the button of that id.
    Shown ShowProperties(QWidget* window, const QStringList& path, int closeWith = 1) {
        Shown shown;
        int result = -1;
        // The handler has to be registered before the command is chosen, because the modal dialog
        // runs its own event loop and the handler runs inside it.
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            shown = Read(dialog);
            // Connected before the click, so the result that the click finishes the dialog with is
            // caught.
            QObject::connect(dialog, &QDialog::finished, [&](int r) { result = r; });
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("id%1").arg(closeWith)),
                              Qt::LeftButton);
        });
        if (!BrowserDriver::ChooseCommand(window, path, CommandId::Properties))
            QTest::qFail("no command", __FILE__, __LINE__);
        if (!*handled) QTest::qFail("no dialog", __FILE__, __LINE__);
        // Closing with button 1 must end the dialog with 1 and any other button with 0; group()
        // closes with 2 and so expects 0.
        if (result != (closeWith == 1 ? 1 : 0)) QTest::qFail("wrong dialog result", __FILE__, __LINE__);
        return shown;
    }

private slots:
    // Builds the file once: group "Salinity" holds the 4x3 data set "Salinity_00001" with eight
    // attributes, the group gets one text attribute, and a second group "last lone group" is added
    // after them.
    void initTestCase() {
        QVERIFY(dir.isValid());
        file = dir.filePath(QStringLiteral("props.hdf")).toStdString();
        FixtureFile f(file);
        refGroup = f.addGroup("Salinity");
        refData = f.addDataSet("Salinity_00001", {4, 3}, refGroup);
        // Slot order: long_name, units, Maximum, Name, Units, Count, valid_range, Depth.
        f.setDataSetText(refData, "long_name", "salinity field");
        f.setDataSetText(refData, "units", "psu");
        f.setDataSetFloats(refData, "Maximum", {12.5f, 99.0f});
        f.setDataSetText(refData, "Name", "Salinity");
        f.setDataSetText(refData, "Units", "psu");
        f.setDataSetInts(refData, "Count", {7});
        f.setDataSetFloats(refData, "valid_range", {0.0f, 40.0f});
        f.setDataSetFloats(refData, "Depth", {-0.005f});
        f.setGroupText(refGroup, "Kind", "property");
        f.addGroup("last lone group");
    }

    void dataSet() {
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        // The item is selected first, then the command is chosen over the same path.
        QVERIFY(BrowserDriver::Click(window, {"Salinity", "Salinity_00001"}));
        const Shown shown = ShowProperties(window, {"Salinity", "Salinity_00001"});
        QCOMPARE(shown.owner, window);
        QVERIFY(shown.modal);
        QCOMPARE(shown.title, QStringLiteral("HDF Data Properties"));
        QCOMPARE(shown.name, QStringLiteral("Salinity_00001"));
        QCOMPARE(shown.ref, QString::number(refData));
        QCOMPARE(shown.type, QStringLiteral("HDF Data Set"));
        QCOMPARE(shown.rank, QStringLiteral("2"));
        QVERIFY(shown.editsDisabled);
        QCOMPARE(shown.headers, (QStringList{"Attribute/120", "Value/120"}));
        // Reverse slot order; "long_name", "units" and "valid_range" left out
        // ("Units" is another name); numbers as free-format reals after the
        // record's blank, int32 ones too.
        const QStringList rows = {"Depth= -0.005", "Count= 7.0", "Units=psu", "Name=Salinity",
                                  "Maximum= 12.5"};
        // An exact list comparison, so order and count both matter: five rows out of the eight
        // attributes set.
        QCOMPARE(shown.rows, rows);
    }

    void group() {
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        QVERIFY(BrowserDriver::Click(window, {"Salinity"}));
        // Closed with button 2, so the dialog result must be 0; a group has no rank, so that field
        // is empty.
        const Shown shown = ShowProperties(window, {"Salinity"}, 2);
        QCOMPARE(shown.name, QStringLiteral("Salinity"));
        QCOMPARE(shown.ref, QString::number(refGroup));
        QCOMPARE(shown.type, QStringLiteral("HDF V Group"));
        QCOMPARE(shown.rank, QString());
        QCOMPARE(shown.rows, QStringList{"Kind=property"});
    }

    void nothingSelected() {
        // The selection record starts zero-filled: NUL bytes, not blanks.
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        // An empty path chooses the command with no item selected.
        const Shown shown = ShowProperties(window, {}, 2);
        QCOMPARE(shown.name, QString());
        QCOMPARE(shown.ref, QStringLiteral("0"));
        QCOMPARE(shown.type, QStringLiteral("HDF V Group"));
        QCOMPARE(shown.rank, QString());
        QVERIFY(shown.rows.isEmpty());
    }

    void largestReferenceShownWhole() {
        // References run up to 65535: all five digits stay in sight in the
        // "Ref. Num." field, none cut off at its left edge.
        T_HDFItem item{};
        item.Tag = TagDataSet;
        item.RefNum = 65535;
        item.Rank = 3;
        ItemPropertiesDialog dialog(nullptr, item);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ref = dialog.findChild<QLineEdit*>(QStringLiteral("id1006"));
        QCOMPARE(ref->text(), QStringLiteral("65535"));
        ref->grab();  // lays the text out as it is drawn
        // Position 0 at the field's left edge and 5 at its right edge mean the whole five-digit
        // text lies between them; if the text had scrolled, the left edge would give a position
        // above 0.
        const int middle = ref->height() / 2;
        QCOMPARE(ref->cursorPositionAt(QPoint(1, middle)), 0);
        QCOMPARE(ref->cursorPositionAt(QPoint(ref->width() - 2, middle)), 5);
    }

    void longValueCanBeScrolledTo() {
        // A text value of 128 characters: once the user widens its column to
        // fit it, the list scrolls sideways to the value's end.
        T_HDFItem item{};
        item.Tag = TagDataSet;
        item.NAttributes = 1;
        item.AttrType[0] = AttrTypeText;
        SetFieldText(item.AttrName[0], "Description");
        // 127 'w' characters and a closing '!' make the 128-character value.
        SetFieldText(item.AttrText[0], std::string(127, 'w') + "!");
        ItemPropertiesDialog dialog(nullptr, item);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QTableWidget*>(QStringLiteral("id1014"));
        // Widening column 1 to its contents stands in for the user widening the column.
        list->resizeColumnToContents(1);
        // Lets the scroll bar take in its new range after the column is resized.
        QApplication::processEvents();
        // The part of the columns beyond the viewport; for example, columns 120 and 900 wide in a
        // 400-pixel viewport leave 620 hidden, which must be the scroll bar's maximum.
        const int hidden = list->columnWidth(0) + list->columnWidth(1) - list->viewport()->width();
        QVERIFY(hidden > 0);
        QCOMPARE(list->horizontalScrollBar()->maximum(), hidden);
    }
};

QTEST_MAIN(ItemPropertiesTest)
#include "tst_item_properties.moc"
