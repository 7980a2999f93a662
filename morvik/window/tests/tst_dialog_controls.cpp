// The dialog-control helpers on Qt's controls, the display form of reals,
// and the "Available Properties" dialog.

#include "window/DialogControls.h"
#include "window/PropertyListDialog.h"
#include "window/tests/support/FileTextCases.h"
#include "window/tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace morvik;
using morvik::test::OnNextModalDialog;

namespace {

// A dialog with one control of each kind the helpers reach by id.
struct ControlsDialog {
    // The dialog is the parent of every control made below, so Qt deletes them with it and the
    // struct needs no destructor.
    QDialog dialog;
    // Edit i is named "id" followed by 1100 + i, so edits[0] is control 1100 and edits[5] is 1105,
    // the ids the tests pass to the helpers.
    QLineEdit* edits[6];
    QCheckBox* check;
    QRadioButton* radio;

    ControlsDialog() {
        for (int i = 0; i < 6; ++i) {
            edits[i] = new QLineEdit(&dialog);
            edits[i]->setObjectName(QStringLiteral("id%1").arg(1100 + i));
        }
        check = new QCheckBox(&dialog);
        check->setObjectName(QStringLiteral("id1200"));
        // Tristate lets the tests put the box in Qt::PartiallyChecked and see how the logical
        // helpers treat that third state.
        check->setTristate(true);
        radio = new QRadioButton(&dialog);
        radio->setObjectName(QStringLiteral("id1201"));
    }
};

// The six ids map the date fields onto edits 0 to 5 in order: year, month, day, hour, minute and
// second, as the setDlgItemDate rows show.
constexpr DateEditIds DateIds{1100, 1101, 1102, 1103, 1104, 1105};

// Gathers the edit texts in id order so one QCOMPARE checks all six date fields at once.
QStringList Texts(const ControlsDialog& d) {
    QStringList texts;
    for (const QLineEdit* edit : d.edits) texts << edit->text();
    return texts;
}

// Reads each cell through GetListItemText rather than the item's own text, so every caller also
// checks that helper; the bytes are turned back into a QString as UTF-8.
QStringList Column(const QTableWidget* list, int column) {
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row) {
        std::string text;
        GetListItemText(list, text, row, column);
        texts << QString::fromStdString(text);
    }
    return texts;
}

}  // namespace

class DialogControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a float with the exact text expected; band edges check which format wins at
    // the boundary, e.g. 10000 still prints in f8.1 as "10000.0" and not in e8.2.
    void chooseRealFormat2_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The bands, from the top down, each at an inner value and its upper edge.
        QTest::newRow("e8.2, 20000") << 20000.0f << "0.20E+05";
        // "-.20E+05" drops the leading zero so the sign still fits the eight columns of e8.2.
        QTest::newRow("e8.2, -20000, zero dropped") << -20000.0f << "-.20E+05";
        QTest::newRow("e8.2, 1E8 edge") << 1.0e8f << "0.10E+09";
        // f8.1 rounds to one decimal: 1234.56 becomes 1234.6.
        QTest::newRow("f8.1") << 1234.56f << "1234.6";
        QTest::newRow("f8.1, 10000 edge") << 10000.0f << "10000.0";
        QTest::newRow("f7.2") << 12.345f << "12.35";
        QTest::newRow("f7.2, 1000 edge") << 1000.0f << "1000.00";
        QTest::newRow("f6.2") << -5.0f << "-5.00";
        QTest::newRow("f6.2, 10 edge") << 10.0f << "10.00";
        QTest::newRow("f5.3") << 0.5f << "0.500";
        QTest::newRow("f5.3, 1 edge") << 1.0f << "1.000";
        QTest::newRow("f7.3") << 0.05f << "0.050";
        QTest::newRow("f7.3, 0.1 edge") << 0.1f << "0.100";
        // 0.01 sits just under the f7.3 band, so it falls through to e8.2 as 0.10 times ten to the
        // minus one.
        QTest::newRow("e8.2, 0.01 edge") << 0.01f << "0.10E-01";
        QTest::newRow("e8.2, 0.005") << 0.005f << "0.50E-02";
        // The four exact values with their own formats.
        QTest::newRow("0 in f5.3") << 0.0f << "0.000";
        QTest::newRow("-1 in f5.2") << -1.0f << "-1.00";
        QTest::newRow("-10 in f7.2") << -10.0f << "-10.00";
        QTest::newRow("-100 in f6.1") << -100.0f << "-100.0";
        // Beyond the bands: free format.
        QTest::newRow("above 1E8") << 2.0e8f << "2.0E+08";
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << -std::numeric_limits<float>::infinity() << "-Infinity";
        // A negative value too wide for its field takes one column more.
        QTest::newRow("-1000 in f7.2 widened") << -1000.0f << "-1000.00";
        QTest::newRow("-0.9999 in f5.3 widened") << -0.9999f << "-1.000";
    }

    void chooseRealFormat2() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ChooseRealFormat2(value)), text);
    }

    void getDlgItemReal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<float>("value");
        QTest::newRow("number") << "12.5" << true << 12.5f;
        QTest::newRow("leading blanks, exponent") << "   3e2" << true << 300.0f;
        QTest::newRow("first value of several") << "1.5 abc" << true << 1.5f;
        // "2*4.5" is a repeat count times a value, and the value 4.5 is what is read.
        QTest::newRow("repeated value") << "2*4.5" << true << 4.5f;
        // Every row that fails expects -7, the value the test puts in before the call, so a failed
        // read must leave the output untouched.
        QTest::newRow("text") << "abc" << false << -7.0f;
        QTest::newRow("empty") << "" << false << -7.0f;
        QTest::newRow("blank") << "    " << false << -7.0f;
        QTest::newRow("null value") << ", 5" << false << -7.0f;
        QTest::newRow("slash") << "/" << false << -7.0f;
        QTest::newRow("repeated nulls") << "2*" << false << -7.0f;
        // 1e40 is above the largest float (about 3.4e38), so the read fails instead of yielding
        // infinity.
        QTest::newRow("too large for a real") << "1e40" << false << -7.0f;
        // The digit comes after 256 blanks, past the length that is read, so nothing is found.
        QTest::newRow("number beyond 256 characters")
            << QString(256, QLatin1Char(' ')) + QStringLiteral("5") << false << -7.0f;
    }

    void getDlgItemReal() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(float, value);
        ControlsDialog d;
        d.edits[0]->setText(text);
        // Preset to -7 so rows that fail can show the output was not written.
        float result = -7.0f;
        QCOMPARE(GetDlgItemReal(&d.dialog, 1100, result), read);
        QCOMPARE(result, value);
    }

    void realsToAndFromControls() {
        ControlsDialog d;
        // A round trip: the value is shown in its e8.2 form and read back to the same float.
        SetDlgItemReal(&d.dialog, 1100, -20000.0f);
        QCOMPARE(d.edits[0]->text(), QStringLiteral("-.20E+05"));
        float back = 0;
        QVERIFY(GetDlgItemReal(&d.dialog, 1100, back));
        QCOMPARE(back, -20000.0f);
        // No control of that id: nothing is written, nothing read.
        SetDlgItemReal(&d.dialog, 999, 1.0f);
        back = 3.0f;
        QVERIFY(!GetDlgItemReal(&d.dialog, 999, back));
        QCOMPARE(back, 3.0f);
    }

    void logicals() {
        ControlsDialog d;
        // The rows show 1 and 3 check the box while 0 and 2 clear it.
        const struct {
            Logical32 value;
            Qt::CheckState state;
        } set[] = {{LogicalTrue, Qt::Checked},
                   {1, Qt::Checked},
                   {0, Qt::Unchecked},
                   {2, Qt::Unchecked},
                   {3, Qt::Checked}};
        for (const auto& row : set) {
            // Resetting to partial before each call makes sure every row really changes the state,
            // including the rows that clear it.
            d.check->setCheckState(Qt::PartiallyChecked);
            CheckDlgButtonLogical(&d.dialog, 1200, row.value);
            QCOMPARE(d.check->checkState(), row.state);
        }

        // Reading a box in the partial state gives LogicalFalse, the same as unchecked.
        const struct {
            Qt::CheckState state;
            Logical32 logical;
        } get[] = {
            {Qt::Checked, LogicalTrue}, {Qt::Unchecked, LogicalFalse}, {Qt::PartiallyChecked, LogicalFalse}};
        for (const auto& row : get) {
            d.check->setCheckState(row.state);
            // Starts at 5, a value no row expects, so each comparison proves the helper wrote the
            // result.
            Logical32 result = 5;
            IsDlgButtonCheckedLogical(&d.dialog, 1200, result);
            QCOMPARE(result, row.logical);
        }

        // A radio button takes the same helpers as the check box, in both directions.
        CheckDlgButtonLogical(&d.dialog, 1201, LogicalTrue);
        QVERIFY(d.radio->isChecked());
        Logical32 radio = 0;
        IsDlgButtonCheckedLogical(&d.dialog, 1201, radio);
        QCOMPARE(radio, LogicalTrue);
    }

    void setDlgItemDate_data() {
        QTest::addColumn<float>("year");
        QTest::addColumn<float>("second");
        QTest::addColumn<QStringList>("texts");
        // Seconds lose their fraction: 15.7 is shown as "15".
        QTest::newRow("a date") << 2002.0f << 15.7f << QStringList{"2002", "10", "18", "6", "30", "15"};
        // Unset fields (-9.9E+15) and others without an unsigned 32-bit whole
        // number leave their edits empty instead of overflowing.
        QTest::newRow("unset year") << UnsetTimeValue << 15.7f
                                    << QStringList{"", "10", "18", "6", "30", "15"};
        // 5E9 is above 4294967295, so the year edit is left empty; -0.5 drops its fraction to "0".
        QTest::newRow("beyond 32 bits") << 5.0e9f << -0.5f << QStringList{"", "10", "18", "6", "30", "0"};
        // A negative year and a NaN second both have no unsigned whole number, so both edits are
        // left empty.
        QTest::newRow("negative, NaN")
            << -1.0f << std::numeric_limits<float>::quiet_NaN() << QStringList{"", "10", "18", "6", "30", ""};
    }

    void setDlgItemDate() {
        QFETCH(float, year);
        QFETCH(float, second);
        QFETCH(QStringList, texts);
        ControlsDialog d;
        // Every edit starts as "old", so an empty expected text proves the helper cleared that
        // edit instead of skipping it.
        for (QLineEdit* edit : d.edits) edit->setText(QStringLiteral("old"));
        T_Time time;
        SetDate(time, year, 10, 18, 6, 30, second);
        SetDlgItemDate(&d.dialog, DateIds, time);
        QCOMPARE(Texts(d), texts);
    }

    void setDlgItemDateOfAnUnsetTime() {
        ControlsDialog d;
        // A default T_Time leaves all six edits empty.
        SetDlgItemDate(&d.dialog, DateIds, T_Time{});
        QCOMPARE(Texts(d), QStringList(6, QString()));
    }

    void getDlgItemDate() {
        ControlsDialog d;
        // " 10 " checks that blanks around a number are accepted.
        const QStringList texts = {"2002", " 10 ", "18", "6", "30", "15"};
        for (int i = 0; i < 6; ++i) d.edits[i]->setText(texts[i]);
        T_Time time;
        QVERIFY(GetDlgItemDate(&d.dialog, DateIds, time));
        T_Time expected;
        SetDate(expected, 2002, 10, 18, 6, 30, 15);
        QVERIFY(time == expected);

        // An edit that holds no unsigned number: the time stays as it was.
        for (const char* bad : {"x", "-5", "", "1.5", "99999999999"}) {
            d.edits[3]->setText(QString::fromLatin1(bad));
            T_Time kept;
            QVERIFY2(!GetDlgItemDate(&d.dialog, DateIds, kept), bad);
            QVERIFY(kept == T_Time{});
        }
    }

    void listRowsAndColumns() {
        QTableWidget list;
        // The return value is the column's index; inserting A at 0 pushes B to index 1, and
        // position 10 is past the end, so C lands at 2.
        QCOMPARE(InsertListColumn(&list, "B", 80, 0), 0);
        QCOMPARE(InsertListColumn(&list, "A", 60, 0), 0);   // before B
        QCOMPARE(InsertListColumn(&list, "C", 40, 10), 2);  // past the end: last
        QCOMPARE(list.horizontalHeaderItem(0)->text(), QStringLiteral("A"));
        QCOMPARE(list.horizontalHeaderItem(2)->text(), QStringLiteral("C"));
        QCOMPARE(list.columnWidth(0), 60);
        // Header text is left-aligned; only the horizontal bits are compared, so any vertical
        // alignment is ignored.
        QCOMPARE(list.horizontalHeaderItem(1)->textAlignment() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));

        // Each item goes in at row 0, so the three end up in reverse order, and row 99 is clamped
        // to the end at row 3.
        for (const char* text : {"first", "second", "third"}) QCOMPARE(InsertListItem(&list, text, 0), 0);
        QCOMPARE(InsertListItem(&list, "last", 99), 3);
        QCOMPARE(Column(&list, 0), (QStringList{"third", "second", "first", "last"}));

        QVERIFY(SetListSubItem(&list, "value", 1, 2));
        // With four rows and three columns, row 4 and column 3 are both out of range, so both
        // calls return false.
        QVERIFY(!SetListSubItem(&list, "nowhere", 4, 0));
        QVERIFY(!SetListSubItem(&list, "nowhere", 0, 3));
        std::string text = "old";
        // Returns the byte length of the text it wrote: 5 for "value".
        QCOMPARE(GetListItemText(&list, text, 1, 2), 5);
        QCOMPARE(text, std::string("value"));
        // A cell that was never set gives 0 and empties the string, replacing "value".
        QCOMPARE(GetListItemText(&list, text, 0, 1), 0);  // a cell never set
        QCOMPARE(text, std::string());
    }

    void listCellsGiveBackTheBytesTheyWereGiven() {
        // A cell shows its bytes as UTF-8 or Latin-1, and gives back those
        // bytes, not its shown text re-encoded; a text changed since is read
        // in the system's encoding.
        QTableWidget list;
        InsertListColumn(&list, "Attribute", 120, 0);
        InsertListColumn(&list, "Value", 120, 1);
        // Each case gives raw bytes and the text a cell should show for them; the read must give
        // back the same bytes with the same length.
        for (const test::FileTextCase& c : test::FileTextCases()) {
            InsertListItem(&list, c.bytes, 0);
            SetListSubItem(&list, c.bytes, 0, 1);
            QCOMPARE(list.item(0, 0)->text(), c.shown);
            QCOMPARE(list.item(0, 1)->text(), c.shown);
            std::string text;
            QCOMPARE(GetListItemText(&list, text, 0, 1), static_cast<int>(c.bytes.size()));
            QVERIFY2(text == c.bytes, c.label);
        }
        // After setText the cell no longer holds given bytes, so "ºC" is read in the system's
        // encoding; the expected bytes are the UTF-8 form.
        list.item(0, 1)->setText(QStringLiteral("\u00baC"));
        std::string text;
        GetListItemText(&list, text, 0, 1);
        QCOMPARE(text, std::string("\xc2\xba"
                                   "C"));
    }

    void availablePropertiesList() {
        PropertyListDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Available Properties"));
        auto* list = dialog.findChild<QTableWidget*>(QStringLiteral("id1210"));
        auto* select = dialog.findChild<QPushButton*>(QStringLiteral("id1209"));
        // Besides the list and Select, the dialog has a button named id2, which the Cancel row of
        // chooseAvailableProperty clicks.
        QVERIFY(list && select && dialog.findChild<QPushButton*>(QStringLiteral("id2")));
        QCOMPARE(list->columnCount(), 1);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        // 250 pixels, or more where the font needs it: every name is shown whole.
        QVERIFY(list->columnWidth(0) >= 250);
        // sizeHintForColumn is public on QAbstractItemView but protected on QTableView, so the
        // cast is needed to call it; the call still dispatches to the table's own version.
        QVERIFY(list->columnWidth(0) >= static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0));
        // A column wider than the list scrolls sideways to its end.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The range is the column width minus the viewport width, clamped at 0 when the column
        // fits inside the list.
        QCOMPARE(list->horizontalScrollBar()->maximum(),
                 std::max(0, list->columnWidth(0) - list->viewport()->width()));
        const QStringList names = Column(list, 0);
        QCOMPARE(names.size(), 25);
        QCOMPARE(names.front(), QStringLiteral("temperature"));
        QCOMPARE(names[6], QStringLiteral("dissolved non-refractory organic phosphorus"));
        QCOMPARE(names[11], QStringLiteral("ammonia"));
        QCOMPARE(names.back(), QStringLiteral("age"));

        // "Select" is enabled exactly while a row is selected.
        QVERIFY(!select->isEnabled());
        list->selectRow(11);
        QVERIFY(select->isEnabled());
        list->clearSelection();
        QVERIFY(!select->isEnabled());
        // A click on the disabled Select button has no effect, so the dialog's result stays 0 and
        // no name is chosen.
        QTest::mouseClick(select, Qt::LeftButton);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(!dialog.chosenName());
    }

    // The chosen value is "ammonia", the name at row 11; Cancel and Esc expect an empty string,
    // meaning no name is returned.
    void chooseAvailableProperty_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Select") << "select"
                                << "ammonia";
        QTest::newRow("double click") << "double click"
                                      << "ammonia";
        QTest::newRow("Cancel") << "cancel"
                                << "";
        QTest::newRow("Esc") << "escape"
                             << "";
    }

    void chooseAvailableProperty() {
        QFETCH(QString, how);
        QFETCH(QString, chosen);
        QWidget owner;
        owner.show();
        // The callback runs on the next modal dialog, which ChooseAvailableProperty opens below;
        // handled is checked afterwards to prove the callback ran.
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            QCOMPARE(dialog->parentWidget(), &owner);
            auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("id1210"));
            // Mouse events need the on-screen rectangle of row 11, the "ammonia" row.
            const QRect row = list->visualRect(list->model()->index(11, 0));
            if (how == QLatin1String("select")) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("id1209")), Qt::LeftButton);
            } else if (how == QLatin1String("double click")) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
                // A single click comes before the double click, in the order a real user's clicks
                // would arrive.
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
            } else if (how == QLatin1String("cancel")) {
                // A row is selected before Cancel, so the test shows that Cancel returns no name
                // even with a selection.
                list->selectRow(3);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("id2")), Qt::LeftButton);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            // If the chosen action left the dialog open, rejecting it stops
            // ChooseAvailableProperty from blocking for ever.
            if (dialog->isVisible()) dialog->reject();
        });
        const std::optional<std::string> name = ChooseAvailableProperty(&owner);
        QVERIFY(*handled);
        // A name comes back exactly when a row was chosen, and then it must equal the expected
        // name.
        QCOMPARE(name.has_value(), !chosen.isEmpty());
        if (name) QCOMPARE(QString::fromStdString(*name), chosen);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DialogControlsTest)
#include "tst_dialog_controls.moc"
