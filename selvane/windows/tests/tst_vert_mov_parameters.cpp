// The vertical-movement dialog: the copy of the record it loads, the two
// check boxes that switch their value boxes, the validation order, and that
// the record changes in subsystem 1 only on OK.

#include "DefaultRecords.h"
#include "MessageRecorder.h"
#include "parameter_window_fixture.h"
#include "windows/frmVertMovParameters.h"

using namespace selvane;
using namespace selvane::test;

namespace {

using Texts = std::vector<std::string>;

// Resets the module-property store, selects the property whose name the window title shows, and
// stores the record. Each test calls it before building the window, so the window starts from this
// record.
void StartWith(const FreeVerticalMovementRecord& record) {
    ModuleProperty_Reset();
    ModuleProperty_SetSelectedPropertyName("cohesive sediment");
    ModuleProperty_SetFreeVerticalMovementRecord(record);
}

// Reads the record back from the store. After OK it shows what the window wrote; after a refusal
// or Cancel it should still equal the record given to StartWith.
FreeVerticalMovementRecord Current() {
    FreeVerticalMovementRecord record;
    ModuleProperty_GetFreeVerticalMovementRecord(record);
    return record;
}

// Compares the ten fields listed here, floats exactly with ==. A window that writes nothing must
// leave them bit-identical, and one that writes back an unchanged value must reproduce it exactly.
bool SameRecord(const FreeVerticalMovementRecord& a, const FreeVerticalMovementRecord& b) {
    return a.WSValue == b.WSValue && a.ConstantWS == b.ConstantWS && a.CHS == b.CHS && a.KL == b.KL &&
           a.KL1 == b.KL1 && a.M == b.M && a.ML == b.ML && a.FreeVertImpExp == b.FreeVertImpExp &&
           a.SaltInt == b.SaltInt && a.SaltIntValue == b.SaltIntValue;
}

}  // namespace

class VertMovParametersTest : public QObject {
    Q_OBJECT

private slots:
    // Only the settling velocity and salinity threshold differ from the default record, so the
    // five parameter boxes show the default values as the expected texts give them. For example,
    // CHS appears as " 4" and KL as " .006". FreeVertImpExp 1 selects Explicit.
    void loadShowsTheRecord() {
        FreeVerticalMovementRecord record = DefaultFreeVerticalMovement();
        record.WSValue = 0.5f;
        record.ConstantWS = true;
        record.SaltInt = true;
        record.SaltIntValue = 2.5f;
        record.FreeVertImpExp = 1;
        StartWith(record);
        frmVertMovParameters window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Free vertical movement parameters of cohesive sediment"));
        // The settling velocity in the property editor's form, the others in
        // the short form with a blank.
        QCOMPARE(Text(window, "txtboxConstantWSvalue"), QString("0.5"));
        // The leading blank and the dropped leading zero in these texts come from the window's
        // number formatting, not from the record.
        QCOMPARE(Text(window, "txtboxHinderedSettlingConcentration"), QString(" 4"));
        QCOMPARE(Text(window, "txtboxKL"), QString(" .006"));
        QCOMPARE(Text(window, "txtboxKL1"), QString(" .1"));
        QCOMPARE(Text(window, "txtboxML"), QString(" 4.65"));
        QCOMPARE(Text(window, "txtboxM"), QString(" 1"));
        QCOMPARE(Text(window, "txtboxSaltIntValue"), QString(" 2.5"));
        QVERIFY(Checked(window, "CheckConstantWSValue") && Checked(window, "CheckSaltInt"));
        QVERIFY(Enabled(window, "txtboxConstantWSvalue") && Enabled(window, "txtboxSaltIntValue"));
        QVERIFY(Checked(window, "optExplicit") && !Checked(window, "optImplicit"));
    }

    // The default record has both check boxes off and opens on Implicit. OK with nothing changed
    // must give back a record equal to the one stored, including the SaltIntValue 7 that the empty
    // box never showed.
    void uncheckedBoxesOpenEmptyAndDisabled() {
        FreeVerticalMovementRecord record = DefaultFreeVerticalMovement();
        record.SaltIntValue = 7;  // kept although SALTINT is off
        StartWith(record);
        frmVertMovParameters window;
        window.show();
        for (const char* name : {"txtboxConstantWSvalue", "txtboxSaltIntValue"}) {
            QCOMPARE(Text(window, name), QString());
            QVERIFY(!Enabled(window, name));
            QVERIFY(ColouredForItsState(window, name));
        }
        // The labels and unit captions beside each value box follow its check box, just as the box
        // does.
        for (const char* name : {"lblConstantWSValue", "lblUnits", "lblSaltIntValue", "lblUnits3"})
            QVERIFY(!Enabled(window, name));
        QVERIFY(Checked(window, "optImplicit"));
        Click(window, "cmdOK");
        QVERIFY(SameRecord(Current(), record));
    }

    // Pairs a stored FreeVertImpExp with the code OK writes back. Only 1 counts as Explicit; 0, 2
    // and -1 all open on Implicit and come back as 0.
    void implicitCodes_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("handedBack");
        QTest::newRow("1 explicit") << 1 << 1;
        QTest::newRow("0 implicit") << 0 << 0;
        QTest::newRow("2 opens on Implicit") << 2 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void implicitCodes() {
        QFETCH(int, stored);
        QFETCH(int, handedBack);
        FreeVerticalMovementRecord record = DefaultFreeVerticalMovement();
        record.FreeVertImpExp = static_cast<std::int16_t>(stored);
        StartWith(record);
        frmVertMovParameters window;
        window.show();
        QCOMPARE(Checked(window, "optExplicit"), handedBack == 1);
        QCOMPARE(Checked(window, "optImplicit"), handedBack == 0);
        Click(window, "cmdOK");
        QCOMPARE(int(Current().FreeVertImpExp), handedBack);
    }

    // Both values start checked with non-default values (SaltIntValue 5, WSValue 0.001). The test
    // unchecks both and switches to Explicit, which is why FreeVertImpExp comes back as 1 rather
    // than the default.
    void checkingAndUncheckingTheValueBoxes() {
        FreeVerticalMovementRecord record = DefaultFreeVerticalMovement();
        record.SaltInt = true;
        record.SaltIntValue = 5;
        record.WSValue = 0.001f;
        record.ConstantWS = true;
        StartWith(record);
        MessageRecorder messages;
        frmVertMovParameters window;
        window.show();

        // Unchecked: the box empties, OK does not ask for it, the value stays.
        QVERIFY(ColouredForItsState(window, "txtboxSaltIntValue"));
        Click(window, "CheckSaltInt");
        QCOMPARE(Text(window, "txtboxSaltIntValue"), QString());
        QVERIFY(!Enabled(window, "txtboxSaltIntValue"));
        QVERIFY(ColouredForItsState(window, "txtboxSaltIntValue"));
        Click(window, "CheckConstantWSValue");
        Click(window, "optExplicit");
        Click(window, "cmdOK");
        // An unchecked box is not validated, so its empty text raises no message.
        QVERIFY(messages.messages.empty());
        FreeVerticalMovementRecord back = Current();
        QVERIFY(!back.SaltInt && !back.ConstantWS);
        // Unchecking clears only the flag. The stored values 5 and 0.001 are still written back
        // unchanged, though their boxes were empty.
        QCOMPARE(back.SaltIntValue, 5.0f);
        QCOMPARE(back.WSValue, 0.001f);
        QCOMPARE(int(back.FreeVertImpExp), 1);
    }

    // Each row pairs a check box with the message OK must give when that box is checked but its
    // value box is empty.
    void checkedEmptyBoxesAreRefused_data() {
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QString>("message");
        QTest::newRow("settling velocity")
            << QByteArray("CheckConstantWSValue") << "Please set constant setling value.";
        QTest::newRow("salinity threshold")
            << QByteArray("CheckSaltInt") << "Please set salinity effect treshold concentration.";
    }
    // With the default record both boxes start unchecked and empty, so checking one leaves an
    // empty value box. OK then refuses with exactly one message, keeps the window open and writes
    // nothing. Typing 0.25 and pressing OK again must succeed without a second message, setting
    // both the value and its flag.
    void checkedEmptyBoxesAreRefused() {
        QFETCH(QByteArray, check);
        QFETCH(QString, message);
        const FreeVerticalMovementRecord before = DefaultFreeVerticalMovement();
        StartWith(before);
        MessageRecorder messages;
        frmVertMovParameters window;
        window.show();
        Click(window, check.constData());
        Click(window, "cmdOK");
        QCOMPARE(messages.texts(), Texts{message.toStdString()});
        QVERIFY(window.isVisible());
        QVERIFY(SameRecord(Current(), before));

        // Maps the row's check box to the value box it enables.
        const char* box = check == "CheckSaltInt" ? "txtboxSaltIntValue" : "txtboxConstantWSvalue";
        QVERIFY(Enabled(window, box));
        Type(window, box, "0.25");
        Click(window, "cmdOK");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        const FreeVerticalMovementRecord back = Current();
        QCOMPARE(check == "CheckSaltInt" ? back.SaltIntValue : back.WSValue, 0.25f);
        QVERIFY(check == "CheckSaltInt" ? back.SaltInt : back.ConstantWS);
    }

    // Row i empties the i-th box and every box after it. The expected message is that of the first
    // box emptied, which proves validation stops at the first empty box in this order. For
    // example, row "txtboxKL" empties KL, KL1, ML and M and expects only "Please set KL.".
    void parameterBoxesAreRefusedInOrder_data() {
        QTest::addColumn<QByteArrayList>("emptied");
        QTest::addColumn<QString>("message");
        const QByteArrayList all = {"txtboxHinderedSettlingConcentration", "txtboxKL", "txtboxKL1",
                                    "txtboxML", "txtboxM"};
        const char* const messages[] = {"Please set hindered settling concentration.", "Please set KL.",
                                        "Please set KL1.", "Please set ML.", "Please set M."};
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].constData()) << all.mid(i) << messages[i];
    }
    // The constant settling velocity is checked and emptied in every row, yet its message never
    // appears. It therefore comes after all five parameter boxes in the validation order.
    void parameterBoxesAreRefusedInOrder() {
        QFETCH(QByteArrayList, emptied);
        QFETCH(QString, message);
        FreeVerticalMovementRecord before = DefaultFreeVerticalMovement();
        before.ConstantWS = true;
        before.WSValue = 1;
        StartWith(before);
        MessageRecorder messages;
        frmVertMovParameters window;
        window.show();
        Type(window, "txtboxConstantWSvalue", "");  // asked only after the five parameters
        for (const QByteArray& name : emptied) Type(window, name.constData(), "");
        Click(window, "cmdOK");
        QCOMPARE(messages.texts(), Texts{message.toStdString()});
        // Refusals use the exclamation icon, and the record stays as it was.
        QCOMPARE(messages.messages[0].icon, MessageIcon::Exclamation);
        QVERIFY(SameRecord(Current(), before));
    }

    // Each box is read by its leading number. " 12.5 g/l" gives 12.5, with the leading blank and
    // trailing text ignored. "none" and a blank-only text give 0. "-3E-2" gives -0.03, so a sign
    // and an exponent are accepted.
    void typedValuesAreReadByTheLeadingNumber() {
        StartWith(DefaultFreeVerticalMovement());
        frmVertMovParameters window;
        window.show();
        Type(window, "txtboxHinderedSettlingConcentration", " 12.5 g/l");
        Type(window, "txtboxKL", "none");
        Type(window, "txtboxKL1", "   ");
        Type(window, "txtboxML", "-3E-2");
        Type(window, "txtboxM", "2");
        Click(window, "cmdOK");
        const FreeVerticalMovementRecord back = Current();
        QCOMPARE(back.CHS, 12.5f);
        QCOMPARE(back.KL, 0.0f);
        QCOMPARE(back.KL1, 0.0f);
        QCOMPARE(back.ML, -0.03f);
        QCOMPARE(back.M, 2.0f);
    }

    // Stores code 2, which OK would rewrite as 0. The record keeping 2 after edits and Cancel
    // proves that Cancel writes nothing, and the dialog result is Rejected.
    void cancelLeavesTheRecordAsItWas() {
        FreeVerticalMovementRecord before = DefaultFreeVerticalMovement();
        before.FreeVertImpExp = 2;
        StartWith(before);
        frmVertMovParameters window;
        window.show();
        Click(window, "CheckConstantWSValue");
        Type(window, "txtboxConstantWSvalue", "3");
        Type(window, "txtboxKL", "9");
        Click(window, "cmdCancel");
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(SameRecord(Current(), before));
    }

    // Saves a screenshot and fails, naming each clipped caption, if any caption does not fit its
    // control.
    void captionsFitAndScreenshot() {
        FreeVerticalMovementRecord record = DefaultFreeVerticalMovement();
        record.ConstantWS = true;
        record.WSValue = 0.0001f;
        StartWith(record);
        frmVertMovParameters window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(Control<QLabel>(window, "lblSaltIntValue")->text(), QString("Treshold Value"));
        SaveScreenshot(window, "frmVertMovParameters");
        QVERIFY2(ClippedCaptions(window).isEmpty(), qPrintable(ClippedCaptions(window).join(", ")));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because this Q_OBJECT class is declared
// in the .cpp file.
QTEST_MAIN(VertMovParametersTest)
#include "tst_vert_mov_parameters.moc"
