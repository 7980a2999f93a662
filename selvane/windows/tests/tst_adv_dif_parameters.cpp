// The advection-diffusion dialog: the copy of the record it loads, the codes
// and weights it shows, the validation order, and that the record changes in
// subsystem 1 only on OK.

#include "DefaultRecords.h"
#include "MessageRecorder.h"
#include "parameter_window_fixture.h"
#include "windows/frmAdvDifParameters.h"

#include <cstring>

using namespace selvane;
using namespace selvane::test;

namespace {

using Texts = std::vector<std::string>;

// Empties the module's records, sets the name the title must show, and stores the record that the
// dialog copies when it is constructed.
void StartWith(const AdvectionDiffusionRecord& record) {
    ModuleProperty_Reset();
    ModuleProperty_SetSelectedPropertyName("temperature");
    ModuleProperty_SetAdvectionDiffusionRecord(record);
}

// What the module holds now: the record handed back by OK, or the one StartWith stored if nothing
// was handed back.
AdvectionDiffusionRecord Current() {
    AdvectionDiffusionRecord record;
    ModuleProperty_GetAdvectionDiffusionRecord(record);
    return record;
}

// Compares the listed fields one by one, with the flags as a whole array, to show that a refused
// OK or a Cancel handed nothing back.
bool SameRecord(const AdvectionDiffusionRecord& a, const AdvectionDiffusionRecord& b) {
    return a.DecayTime == b.DecayTime && a.BoundaryCondition == b.BoundaryCondition &&
           a.SchmidtNumberH == b.SchmidtNumberH && a.SchmidtCoefV == b.SchmidtCoefV &&
           a.SchmidtBackgroundV == b.SchmidtBackgroundV && a.AdvectionUpDC == b.AdvectionUpDC &&
           a.AdvectionVImpExp == b.AdvectionVImpExp && a.DiffusionVImpExp == b.DiffusionVImpExp &&
           a.AdvectionHImpExp == b.AdvectionHImpExp && a.NullDif == b.NullDif &&
           a.AdvDifNumStability == b.AdvDifNumStability &&
           a.BoundaryConditionFlags == b.BoundaryConditionFlags;
}

// The seven options in flag order: index 0 is mass conservation and index 6 is the cycle boundary
// (code 8).
const char* const BoundaryOptions[] = {"optMassConservation", "optImposedValue", "optVerticalDiffusion",
                                       "optNullGradient",     "optSubModel",     "optOrlanski",
                                       "optCycleBoundary"};

// Joins the names of all checked options with "+". A single name therefore means exactly one
// option is checked; two checked options would give "optOrlanski+optSubModel".
QByteArray SelectedBoundary(const QWidget& window) {
    QByteArray selected;
    for (const char* name : BoundaryOptions)
        if (Checked(window, name)) selected += (selected.isEmpty() ? QByteArray() : QByteArray("+")) + name;
    return selected;
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies rows to the test of the same
// name.
class AdvDifParametersTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers show a blank in place of a plus sign and drop the leading zero: 0.006 becomes "
    // .006", -0.5 becomes "-.5", and 1e-8 becomes " 1E-08".
    void loadShowsTheRecord() {
        AdvectionDiffusionRecord record = DefaultAdvectionDiffusion();
        record.SchmidtCoefV = 0.006f;
        record.DecayTime = -0.5f;
        record.NullDif = true;
        StartWith(record);
        MessageRecorder messages;
        frmAdvDifParameters window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Advection-Diffusion parameters of temperature"));
        QCOMPARE(Text(window, "txtboxSchmidtHorizontal"), QString(" 1"));
        QCOMPARE(Text(window, "txtboxSchmidtVertical"), QString(" .006"));
        QCOMPARE(Text(window, "txtboxSchmidtBackground"), QString(" 1E-08"));
        QCOMPARE(Text(window, "txtboxDecayTime"), QString("-.5"));
        QVERIFY(Checked(window, "optUpwindHorConv") && !Checked(window, "optDifCenterHorConv"));
        QVERIFY(Checked(window, "optExplicitHorConvection") && !Checked(window, "optImplicitHorConvection"));
        QVERIFY(Checked(window, "optImplicitVertConv") && !Checked(window, "optExplicitVertConv"));
        QVERIFY(Checked(window, "optImplicitVertDiff") && !Checked(window, "optExplicitVertDiff"));
        QVERIFY(Checked(window, "CheckNullDiff"));
        QVERIFY(!Checked(window, "CheckNumericalStability"));
        QCOMPARE(SelectedBoundary(window), QByteArray("optMassConservation"));
        QVERIFY(messages.messages.empty());
    }

    // Each row gives the stored code, the option checked on load, the code OK hands back and the
    // flag index it sets. Codes 1 to 6 and 8 keep their option. Codes 7, 0, 9, -2 and 1e30 fall
    // back to mass conservation. Fractional codes land on a neighbour: 2.5 gives 2, 3.5 gives 4,
    // 6.5 gives 6 and 7.5 gives 8.
    void boundaryCodes_data() {
        QTest::addColumn<float>("stored");
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<float>("handedBack");
        QTest::addColumn<int>("flag");
        const struct {
            float stored;
            const char* option;
            float code;
            int flag;
        } rows[] = {
            {1, "optMassConservation", 1, 0},  {2, "optImposedValue", 2, 1},
            {3, "optVerticalDiffusion", 3, 2}, {4, "optNullGradient", 4, 3},
            {5, "optSubModel", 5, 4},          {6, "optOrlanski", 6, 5},
            {8, "optCycleBoundary", 8, 6},     {7, "optMassConservation", 1, 0},
            {0, "optMassConservation", 1, 0},  {9, "optMassConservation", 1, 0},
            {-2, "optMassConservation", 1, 0}, {2.5f, "optImposedValue", 2, 1},
            {3.5f, "optNullGradient", 4, 3},   {7.5f, "optCycleBoundary", 8, 6},
            {6.5f, "optOrlanski", 6, 5},       {1e30f, "optMassConservation", 1, 0},
        };
        // Each row is named by its stored code through "%g", for example "2.5" or "1e+30".
        for (const auto& row : rows)
            QTest::addRow("%g", row.stored) << row.stored << QByteArray(row.option) << row.code << row.flag;
    }
    void boundaryCodes() {
        QFETCH(float, stored);
        QFETCH(QByteArray, option);
        QFETCH(float, handedBack);
        QFETCH(int, flag);
        AdvectionDiffusionRecord record = DefaultAdvectionDiffusion();
        record.BoundaryCondition = stored;
        StartWith(record);
        frmAdvDifParameters window;
        window.show();
        QCOMPARE(SelectedBoundary(window), option);
        Click(window, "cmdOK");
        QCOMPARE(Current().BoundaryCondition, handedBack);
        // The flag of the code is set; the flag the record came with stays.
        std::array<bool, 7> flags = DefaultAdvectionDiffusion().BoundaryConditionFlags;
        flags[flag] = true;
        QVERIFY(Current().BoundaryConditionFlags == flags);
    }

    // Flags 0, 4 and 5 are all expected: every option chosen along the way leaves its flag set,
    // while the code follows the last choice, 5.
    void choosingABoundaryOptionClearsNoFlag() {
        StartWith(DefaultAdvectionDiffusion());
        frmAdvDifParameters window;
        window.show();
        Click(window, "optOrlanski");
        Click(window, "optSubModel");
        QCOMPARE(SelectedBoundary(window), QByteArray("optSubModel"));
        Click(window, "cmdOK");
        QCOMPARE(Current().BoundaryCondition, 5.0f);
        QVERIFY((Current().BoundaryConditionFlags ==
                 std::array<bool, 7>{true, false, false, false, true, true, false}));
    }

    void weightsBecomeOneOrZero_data() {
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("handedBack");
        QTest::newRow("1") << 1.0f << 1.0f;
        QTest::newRow("0") << 0.0f << 0.0f;
        // Only exactly 1 counts as the 1 option. Here 0.5, 2 and -1 all open on the 0 option and
        // come back as 0.
        QTest::newRow("0.5 opens on the 0.0 option") << 0.5f << 0.0f;
        QTest::newRow("2") << 2.0f << 0.0f;
        QTest::newRow("-1") << -1.0f << 0.0f;
    }
    void weightsBecomeOneOrZero() {
        QFETCH(float, stored);
        QFETCH(float, handedBack);
        AdvectionDiffusionRecord record = DefaultAdvectionDiffusion();
        record.AdvectionUpDC = record.AdvectionHImpExp = record.AdvectionVImpExp = record.DiffusionVImpExp =
            stored;
        StartWith(record);
        frmAdvDifParameters window;
        window.show();
        // A weight of 1 checks upwind and the explicit options; a weight of 0 checks the
        // differential-centred and implicit options.
        const bool one = handedBack == 1.0f;
        QCOMPARE(Checked(window, "optUpwindHorConv"), one);
        QCOMPARE(Checked(window, "optDifCenterHorConv"), !one);
        QCOMPARE(Checked(window, "optExplicitHorConvection"), one);
        QCOMPARE(Checked(window, "optExplicitVertConv"), one);
        QCOMPARE(Checked(window, "optImplicitVertDiff"), !one);
        Click(window, "cmdOK");
        const AdvectionDiffusionRecord back = Current();
        QCOMPARE(back.AdvectionUpDC, handedBack);
        QCOMPARE(back.AdvectionHImpExp, handedBack);
        QCOMPARE(back.AdvectionVImpExp, handedBack);
        QCOMPARE(back.DiffusionVImpExp, handedBack);
    }

    void userChoicesAreHandedBackOnOk() {
        StartWith(DefaultAdvectionDiffusion());
        MessageRecorder messages;
        frmAdvDifParameters window;
        window.show();
        Click(window, "optDifCenterHorConv");
        Click(window, "optImplicitHorConvection");
        Click(window, "optExplicitVertConv");
        Click(window, "optExplicitVertDiff");
        Click(window, "CheckNullDiff");
        Click(window, "CheckNumericalStability");
        Type(window, "txtboxSchmidtHorizontal", "  2.5 ");
        Type(window, "txtboxSchmidtVertical", "abc");    // no number: 0
        Type(window, "txtboxSchmidtBackground", "   ");  // blanks are not empty: 0
        // The number is read as far as it goes, so "1e3x" gives 1000.
        Type(window, "txtboxDecayTime", "1e3x");
        Click(window, "cmdOK");
        QVERIFY(messages.messages.empty());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const AdvectionDiffusionRecord back = Current();
        // Starting from the default choices, the four clicks turn the two horizontal weights to 0
        // and the two vertical ones to 1.
        QCOMPARE(back.AdvectionUpDC, 0.0f);
        QCOMPARE(back.AdvectionHImpExp, 0.0f);
        QCOMPARE(back.AdvectionVImpExp, 1.0f);
        QCOMPARE(back.DiffusionVImpExp, 1.0f);
        QVERIFY(back.NullDif && back.AdvDifNumStability);
        QCOMPARE(back.SchmidtNumberH, 2.5f);
        QCOMPARE(back.SchmidtCoefV, 0.0f);
        QCOMPARE(back.SchmidtBackgroundV, 0.0f);
        QCOMPARE(back.DecayTime, 1000.0f);
    }

    // Each row empties the decay time plus at most one Schmidt box. The expected message is the
    // Schmidt box's, so the Schmidt boxes are checked before the decay time. The last row empties
    // the decay time alone.
    void emptyBoxesAreRefusedInOrder_data() {
        QTest::addColumn<QByteArrayList>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("horizontal") << QByteArrayList{"txtboxDecayTime", "txtboxSchmidtHorizontal"}
                                    << "Please set Schmidt horizontal coefficient.";
        QTest::newRow("vertical") << QByteArrayList{"txtboxDecayTime", "txtboxSchmidtVertical"}
                                  << "Please set Schmidt vertical coefficient.";
        QTest::newRow("background") << QByteArrayList{"txtboxDecayTime", "txtboxSchmidtBackground"}
                                    << "Please set Schmidt background coefficient.";
        QTest::newRow("decay time") << QByteArrayList{"txtboxDecayTime"} << "Please set decay time value.";
    }
    void emptyBoxesAreRefusedInOrder() {
        QFETCH(QByteArrayList, emptied);
        QFETCH(QString, message);
        const AdvectionDiffusionRecord before = DefaultAdvectionDiffusion();
        StartWith(before);
        MessageRecorder messages;
        frmAdvDifParameters window;
        window.show();
        // Chosen before the refused OK, so SameRecord also shows that the option's code and flag
        // were not handed back.
        Click(window, "optOrlanski");
        for (const QByteArray& name : emptied) Type(window, name.constData(), "");
        Click(window, "cmdOK");
        QCOMPARE(messages.texts(), Texts{message.toStdString()});
        QCOMPARE(messages.messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(messages.messages[0].caption, std::string("Tavro Selvane"));
        QVERIFY(window.isVisible());
        // A refusal leaves the dialog open and the module's record equal to the one it started
        // with.
        QVERIFY(SameRecord(Current(), before));
    }

    // Options, a check box and a box are all changed before Cancel. Values the dialog would
    // normalise on OK, such as 7 and 0.5, must come back untouched.
    void cancelLeavesTheRecordAsItWas() {
        AdvectionDiffusionRecord before = DefaultAdvectionDiffusion();
        before.BoundaryCondition = 7;  // the dialog would hand it back as 1
        before.AdvectionUpDC = 0.5f;
        StartWith(before);
        frmAdvDifParameters window;
        window.show();
        Click(window, "optCycleBoundary");
        Click(window, "CheckNullDiff");
        Type(window, "txtboxSchmidtHorizontal", "5");
        Click(window, "cmdCancel");
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(SameRecord(Current(), before));
    }

    void captionsFitAndScreenshot() {
        StartWith(DefaultAdvectionDiffusion());
        frmAdvDifParameters window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame title is compared with the exact text it shows.
        QCOMPARE(Control<QGroupBox>(window, "FrameNumericalStability")->title(),
                 QString("Numerical Stabilty"));
        SaveScreenshot(window, "frmAdvDifParameters");
        // The wait for exposure above makes the sizes final before the screenshot and this check.
        // On failure, the message lists the names of the clipped controls.
        QVERIFY2(ClippedCaptions(window).isEmpty(), qPrintable(ClippedCaptions(window).join(", ")));
    }
};

// Creates the application and runs every test slot, feeding each _data slot's rows to its test.
QTEST_MAIN(AdvDifParametersTest)
#include "tst_adv_dif_parameters.moc"
