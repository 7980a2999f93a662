// The radiation dialog: its load order over the keywords of the image as last
// read, the both-from-file rule, the interleaved checks and writes with the
// bytes they leave in the file, the shares rule and the column rounding.

#include "FileDialogRecorder.h"
#include "MessageRecorder.h"
#include "datafile/DataFile.h"
#include "parameter_window_fixture.h"
#include "windows/frmRadiationParameters.h"

using namespace selvane;
using namespace selvane::test;

namespace {

using Texts = std::vector<std::string>;

// Each file built here ends with this one property block, so every expected file also checks that
// writing the global keywords leaves the block's bytes where they were.
const QByteArray Temperature = Block("temperature", {KeywordLine("SURFACE_FLUXES", "1")});

// Short alias for KeywordLine, keeping the data rows to one keyword per call.
QByteArray Line(const char* keyword, const char* value) { return KeywordLine(keyword, value); }

// Every radiation keyword of a constant-coefficient file, in a fixed order.
QByteArray ConstantFile() {
    // Both types are 1 and the shares are .4 and .6, which sum to 1, so OK with no edits passes
    // every check. LW_EXTINCTION_COEF .5 differs from the dialog's default .3333333, so a row can
    // tell a value read from the file from a default.
    return GlobalFile(
        {Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".5"), Line("LW_PERCENTAGE", ".4"),
         Line("SW_EXTINCTION_TYPE", "1"), Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".6")},
        {Temperature});
}

// The program state as the property editor leaves it: the file just read.
void StartOnRead(const DataFileFixture& data, const QByteArray& bytes) {
    // StartOn puts the bytes in the file; the re-read below is what leaves the program holding
    // them as its last-read image.
    StartOn(data, bytes);
    // readsTheImageNotTheFile depends on this step: it overwrites the file after the re-read and
    // still expects the old value in the window.
    ModuleDataHandler_ReReadUntilClean();
}

// Short-wave option names in the order SelectedOptions reports them. The rows show
// SW_EXTINCTION_TYPE 1, 2, 3, 5 and 6 selecting the first, second, third, fifth and sixth names.
const char* const ShortWaveOptions[] = {"optConstant",        "optParsonsOcean",   "optPortelaTagus",
                                        "optValdemarEstuary", "optParsonsPortela", "optSWExtTypeFromFile"};

// Collects every checked option rather than one per group, so a group left with two buttons on
// would show both names and fail the comparison.
QByteArray SelectedOptions(const QWidget& window) {
    QByteArray selected;
    for (const char* name : ShortWaveOptions)
        if (Checked(window, name)) selected += QByteArray(name) + " ";
    // The long-wave group has two choices: LW_EXTINCTION_TYPE 6 selects the file option, while 1
    // and the unknown 4 select Constant.
    for (const char* name : {"optLWExtTypeConstant", "optLWExtTypeFromFile"})
        if (Checked(window, name)) selected += QByteArray(name) + " ";
    // Drops the space after the last name, e.g. "optConstant optLWExtTypeConstant".
    return selected.trimmed();
}

// The user's actions: "name" clicks a control, "name=text" types into a box.
void Act(const QWidget& window, const QStringList& actions) {
    // Actions run in list order, which matters: a type switch can empty or disable a box typed
    // into earlier.
    for (const QString& action : actions) {
        // Splits at the first '='. "txtboxLWExtCoef=" types an empty text, and "txtboxExtFileName=
        // light.dat " passes its spaces through untouched.
        const int at = action.indexOf('=');
        // An action with no '=' is a click on the named control.
        if (at < 0) Click(window, action.toLatin1().constData());
        else Type(window, action.left(at).toLatin1().constData(), action.mid(at + 1));
    }
}

}  // namespace

// Lets Texts serve as a QTest data column for the expected messages.
Q_DECLARE_METATYPE(Texts)

class RadiationParametersTest : public QObject {
    Q_OBJECT

private slots:
    // Boxes hold the texts the dialog shows: positive numbers with a leading space and no leading
    // zero, e.g. " .05", negatives as "-.25", and empty strings for cleared boxes.
    void loadOrder_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QStringList>("boxes");  // SW coef, SW share, LW coef, LW share, file, SW col, LW col
        QTest::addColumn<bool>("fileControls");
        QTest::addColumn<bool>("swCoefOn");

        // With no radiation keyword, the defaults are SW .05 and .6 and LW .3333333 and .4; the
        // file and column boxes are empty.
        QTest::newRow("no keyword: the defaults")
            << GlobalFile({}, {Temperature}) << QByteArray("optConstant optLWExtTypeConstant")
            << QStringList{" .05", " .6", " .3333333", " .4", "", "", ""} << false << true;
        // Both types 6 with a file: the SW coefficient box stays empty though 0.07 is in the file,
        // while the LW box shows " .2". Both shares keep their defaults because the file has none.
        QTest::newRow("both from file")
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "6"), Line("SW_EXTINCTION_TYPE", "6"),
                           Line("LW_EXTINCTION_COEF", "0.2"), Line("SW_EXTINCTION_COEF", "0.07"),
                           Line("SW_LW_EXTINCTION_FILE", "light.dat"), Line("SW_EXTINCTION_COLUMN", "3"),
                           Line("LW_EXTINCTION_COLUMN", "4")},
                          {Temperature})
            << QByteArray("optSWExtTypeFromFile optLWExtTypeFromFile")
            << QStringList{"", " .6", " .2", " .4", "light.dat", " 3", " 4"} << true << false;
        // Code 6 for short wave alone shows Constant, but with an empty coefficient box instead of
        // .05. The columns are still loaded, the missing long-wave column appearing as " 0", while
        // their boxes stay disabled.
        QTest::newRow("short wave 6 without a file falls back to Constant with an empty box")
            << GlobalFile({Line("SW_EXTINCTION_TYPE", "6"), Line("SW_EXTINCTION_COLUMN", "3")}, {Temperature})
            << QByteArray("optConstant optLWExtTypeConstant")
            << QStringList{"", " .6", " .3333333", " .4", "", " 3", " 0"} << false << true;
        // Unlike code 6, an unknown code 9 gives Constant with the default .05 in the box.
        QTest::newRow("unknown short-wave code 9 becomes Constant")
            << GlobalFile({Line("SW_EXTINCTION_TYPE", "9")}, {Temperature})
            << QByteArray("optConstant optLWExtTypeConstant")
            << QStringList{" .05", " .6", " .3333333", " .4", "", "", ""} << false << true;
        // Code 3 selects optPortelaTagus and leaves its coefficient box empty and disabled, though
        // the file holds 2.
        QTest::newRow("a formula type empties its coefficient box")
            << GlobalFile({Line("SW_EXTINCTION_TYPE", "3"), Line("SW_EXTINCTION_COEF", "2")}, {Temperature})
            << QByteArray("optPortelaTagus optLWExtTypeConstant")
            << QStringList{"", " .6", " .3333333", " .4", "", "", ""} << false << false;
        // LW code 4 gives Constant, and SW code 5 selects optParsonsPortela. A share of -0.25 is
        // shown as "-.25" with no message, so the shares are not checked while loading.
        QTest::newRow("unknown long-wave code becomes Constant; negative shares")
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "4"), Line("LW_PERCENTAGE", "-0.25"),
                           Line("SW_EXTINCTION_TYPE", "5")},
                          {Temperature})
            << QByteArray("optParsonsPortela optLWExtTypeConstant")
            << QStringList{"", " .6", " .3333333", "-.25", "", "", ""} << false << false;
    }
    void loadOrder() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, options);
        QFETCH(QStringList, boxes);
        QFETCH(bool, fileControls);
        QFETCH(bool, swCoefOn);
        DataFileFixture data;
        StartOnRead(data, file);
        // Created before the window, so a message raised while loading would be recorded and fail
        // the final check.
        MessageRecorder messages;
        frmRadiationParameters window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Radiation parameters"));
        QCOMPARE(SelectedOptions(window), options);
        const char* const names[] = {"txtboxSWExtCoef",       "txtboxSWExtPercentage", "txtboxLWExtCoef",
                                     "txtboxLWExtPercentage", "txtboxExtFileName",     "txtboxSWColumn",
                                     "txtboxLWColumn"};
        // The seven names follow the order of the boxes column.
        for (int i = 0; i < 7; ++i) QCOMPARE(Text(window, names[i]), boxes[i]);
        // The file frame, its button, the file box and both column labels and boxes are all on or
        // all off together.
        for (const char* name : {"FrameExtTypeFromFile", "cmdSetExtinctionFile", "txtboxExtFileName",
                                 "lblSWColumn", "lblLWColumn", "txtboxSWColumn", "txtboxLWColumn"})
            QCOMPARE(Enabled(window, name), fileControls);
        QCOMPARE(Enabled(window, "txtboxSWExtCoef"), swCoefOn);
        // The name doubles as the failure text, so a failing row says which box it was.
        for (const char* name : {"txtboxSWExtCoef", "txtboxLWExtCoef", "txtboxSWColumn", "txtboxLWColumn"})
            QVERIFY2(ColouredForItsState(window, name), name);
        QCOMPARE(Enabled(window, "lblSWCoef"), swCoefOn);
        QVERIFY(messages.messages.empty());
    }

    void readsTheImageNotTheFile() {
        DataFileFixture data;
        StartOnRead(data, ConstantFile());
        // Written after the re-read, this file's SW_PERCENTAGE of .9 must not reach the window.
        data.write(GlobalFile({Line("SW_PERCENTAGE", ".9")}, {Temperature}));  // changed behind its back
        frmRadiationParameters window;
        // The window is never shown here, so the boxes are already filled when construction ends.
        QCOMPARE(Text(window, "txtboxSWExtPercentage"), QString(" .6"));
    }

    // Each row: the file, the user's actions, the file after OK, the messages.
    void okChecksAndWritesInOnePass_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<Texts>("messages");

        // Reading this expected file bottom-up gives the write order the dialog keeps: LW type, LW
        // coefficient, SW type, LW share, SW coefficient, SW share. Each new keyword lands above
        // the earlier ones and above REFERENCE_DENSITY.
        QTest::newRow("defaults: six keywords written, new ones first")
            << GlobalFile({Line("REFERENCE_DENSITY", "1027")}, {Temperature}) << QStringList{}
            << GlobalFile({Line("SW_PERCENTAGE", ".6"), Line("SW_EXTINCTION_COEF", ".05"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("LW_EXTINCTION_COEF", ".3333333"), Line("LW_EXTINCTION_TYPE", "1"),
                           Line("REFERENCE_DENSITY", "1027")},
                          {Temperature})
            << Texts{};
        // Constant removes the file and both column keywords. The LW_EXTINCTION_TYPE already there
        // is rewritten in place at the bottom.
        QTest::newRow("file and column keywords removed for Constant")
            << GlobalFile({Line("SW_LW_EXTINCTION_FILE", "light.dat"), Line("SW_EXTINCTION_COLUMN", "2"),
                           Line("LW_EXTINCTION_COLUMN", "3"), Line("LW_EXTINCTION_TYPE", "1")},
                          {Temperature})
            << QStringList{}
            << GlobalFile({Line("SW_PERCENTAGE", ".6"), Line("SW_EXTINCTION_COEF", ".05"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("LW_EXTINCTION_COEF", ".3333333"), Line("LW_EXTINCTION_TYPE", "1")},
                          {Temperature})
            << Texts{};
        // 0.5 + 0.6 = 1.1. Both shares are written before the sum is checked, so the file keeps .5
        // although OK is refused.
        QTest::newRow("shares 0.5 + 0.6: both written, then refused")
            << ConstantFile() << QStringList{"txtboxLWExtPercentage=0.5"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".5"),
                           Line("LW_PERCENTAGE", ".5"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Long wave percentage plus short wave percentage must equal 1."};
        // 0.3005 + 0.7 = 1.0005 passes, while 1.002 in the next row fails. The tolerance therefore
        // lies between these two sums.
        QTest::newRow("shares 0.3005 + 0.7 accepted")
            << ConstantFile() << QStringList{"txtboxLWExtPercentage=0.3005", "txtboxSWExtPercentage=.7"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".5"),
                           Line("LW_PERCENTAGE", ".3005"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".7")},
                          {Temperature})
            << Texts{};
        QTest::newRow("shares 0.302 + 0.7 refused")
            << ConstantFile() << QStringList{"txtboxLWExtPercentage=0.302", "txtboxSWExtPercentage=.7"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".5"),
                           Line("LW_PERCENTAGE", ".302"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".7")},
                          {Temperature})
            << Texts{"Long wave percentage plus short wave percentage must equal 1."};
        // The both-from-file check comes before any write, so the file keeps ConstantFile's bytes
        // exactly.
        QTest::newRow("short wave from file, long wave Constant: nothing written")
            << ConstantFile() << QStringList{"optSWExtTypeFromFile"} << ConstantFile()
            << Texts{
                   "When initialization of the light extinction coefficient is set from file, both short "
                   "and long wave components must be set from file."};
        QTest::newRow("long wave from file, short wave formula: nothing written")
            << ConstantFile() << QStringList{"optLWExtTypeFromFile", "optValdemarEstuary"} << ConstantFile()
            << Texts{
                   "When initialization of the light extinction coefficient is set from file, both short "
                   "and long wave components must be set from file."};
        // Code 2 removes SW_EXTINCTION_COEF. The LW coefficient is written in place as ".125",
        // with its leading zero dropped.
        QTest::newRow("a formula removes SW_EXTINCTION_COEF, writes LW_EXTINCTION_COEF")
            << ConstantFile() << QStringList{"optParsonsOcean", "txtboxLWExtCoef=0.125"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".125"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "2"),
                           Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{};
        // 2.5 rounds to 2 and 3.5 to 4. The spaces around the file name are trimmed. Type 6
        // removes both coefficient keywords, and the new keywords stack above in the order file,
        // SW column, LW column.
        QTest::newRow("both from file, columns rounded half to even")
            << ConstantFile()
            << QStringList{"optLWExtTypeFromFile", "optSWExtTypeFromFile", "txtboxExtFileName= light.dat ",
                           "txtboxSWColumn=2.5", "txtboxLWColumn=3.5"}
            << GlobalFile({Line("LW_EXTINCTION_COLUMN", "4"), Line("SW_EXTINCTION_COLUMN", "2"),
                           Line("SW_LW_EXTINCTION_FILE", "light.dat"), Line("LW_EXTINCTION_TYPE", "6"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "6"),
                           Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{};
        // The file and the SW column of 7 are written before the empty LW column is refused.
        QTest::newRow("empty long-wave column: refused after the short-wave column")
            << ConstantFile()
            << QStringList{"optLWExtTypeFromFile", "optSWExtTypeFromFile", "txtboxExtFileName=light.dat",
                           "txtboxSWColumn=7"}
            << GlobalFile({Line("SW_EXTINCTION_COLUMN", "7"), Line("SW_LW_EXTINCTION_FILE", "light.dat"),
                           Line("LW_EXTINCTION_TYPE", "6"), Line("LW_PERCENTAGE", ".4"),
                           Line("SW_EXTINCTION_TYPE", "6"), Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Please define long wave light extinction coefficient column."};
        // The shares pass and are written, then the empty file box stops OK before any column.
        QTest::newRow("empty file box: refused after the shares")
            << ConstantFile() << QStringList{"optLWExtTypeFromFile", "optSWExtTypeFromFile"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "6"), Line("LW_PERCENTAGE", ".4"),
                           Line("SW_EXTINCTION_TYPE", "6"), Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Please define light extinction coefficient file."};
        // 40000 is above 32767. The file name is written, but no SW_EXTINCTION_COLUMN is.
        QTest::newRow("column beyond 16 bits refused")
            << ConstantFile()
            << QStringList{"optLWExtTypeFromFile", "optSWExtTypeFromFile", "txtboxExtFileName=light.dat",
                           "txtboxSWColumn=40000"}
            << GlobalFile({Line("SW_LW_EXTINCTION_FILE", "light.dat"), Line("LW_EXTINCTION_TYPE", "6"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "6"),
                           Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Please define short wave light extinction coefficient column from -32768 to 32767."};
        // LW type 1 is rewritten with the same bytes, so the file still equals ConstantFile after
        // the refusal.
        QTest::newRow("empty long-wave coefficient: only the long-wave type written")
            << ConstantFile() << QStringList{"optLWExtTypeConstant", "txtboxLWExtCoef="} << ConstantFile()
            << Texts{"Please define long wave light extinction coefficient."};
        // SW type 3 is written before the LW share is checked. SW_EXTINCTION_COEF .05 stays
        // because the stop comes before that step.
        QTest::newRow("empty long-wave share: stops after SW_EXTINCTION_TYPE")
            << ConstantFile() << QStringList{"txtboxLWExtPercentage=", "optPortelaTagus"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", ".5"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "3"),
                           Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Please define long wave percentage."};
        // LW coefficient 1 and LW share .4 are written before the empty SW coefficient is refused.
        QTest::newRow("empty short-wave coefficient")
            << ConstantFile() << QStringList{"txtboxSWExtCoef=", "txtboxLWExtCoef=1"}
            << GlobalFile({Line("LW_EXTINCTION_TYPE", "1"), Line("LW_EXTINCTION_COEF", "1"),
                           Line("LW_PERCENTAGE", ".4"), Line("SW_EXTINCTION_TYPE", "1"),
                           Line("SW_EXTINCTION_COEF", ".05"), Line("SW_PERCENTAGE", ".6")},
                          {Temperature})
            << Texts{"Please define short wave light extinction coefficient."};
        QTest::newRow("empty short-wave share")
            << ConstantFile() << QStringList{"txtboxSWExtPercentage="} << ConstantFile()
            << Texts{"Please define short wave percentage."};
    }
    void okChecksAndWritesInOnePass() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, expected);
        QFETCH(Texts, messages);
        DataFileFixture data;
        StartOnRead(data, file);
        MessageRecorder recorder;
        frmRadiationParameters window;
        window.show();
        Act(window, actions);
        // Each row's whole check-and-write pass happens on this one click.
        Click(window, "cmdOK");
        QCOMPARE(recorder.texts(), messages);
        for (const auto& message : recorder.messages) {
            // Every refusal is an exclamation box captioned with the program name.
            QCOMPARE(message.icon, MessageIcon::Exclamation);
            QCOMPARE(message.caption, std::string("Tavro Selvane"));
        }
        // A refused OK leaves the window open; a clean one closes it.
        QCOMPARE(window.isVisible(), !messages.empty());
        QCOMPARE(data.read(), expected);
    }

    void switchingTypesSwitchesTheControls() {
        DataFileFixture data;
        StartOnRead(data, ConstantFile());
        frmRadiationParameters window;
        window.show();
        // Long wave from file empties and disables the LW coefficient. It also enables the column
        // and file controls, though short wave is still Constant.
        Click(window, "optLWExtTypeFromFile");
        QCOMPARE(Text(window, "txtboxLWExtCoef"), QString());
        QVERIFY(!Enabled(window, "txtboxLWExtCoef") && !Enabled(window, "FrameLWExtCoef"));
        QVERIFY(Enabled(window, "txtboxSWColumn") && Enabled(window, "cmdSetExtinctionFile"));
        Type(window, "txtboxSWColumn", "5");
        Type(window, "txtboxExtFileName", "keep.dat");
        // Back to Constant the column boxes are cleared, but the file name typed before survives.
        Click(window, "optLWExtTypeConstant");
        // Disabling empties the columns; the file box keeps its text.
        QCOMPARE(Text(window, "txtboxSWColumn"), QString());
        QCOMPARE(Text(window, "txtboxExtFileName"), QString("keep.dat"));
        QVERIFY(!Enabled(window, "txtboxSWColumn") && Enabled(window, "txtboxLWExtCoef"));
        Click(window, "optValdemarEstuary");
        QVERIFY(!Enabled(window, "txtboxSWExtCoef") && !Enabled(window, "FrameSWExtCoef"));
        // Re-enabling the SW coefficient brings back an empty box, not the earlier .05.
        Click(window, "optConstant");
        QVERIFY(Enabled(window, "txtboxSWExtCoef"));
        QCOMPARE(Text(window, "txtboxSWExtCoef"), QString());
    }

    void setFileChoosesTheExtinctionFile() {
        DataFileFixture data;
        StartOnRead(data, GlobalFile({Line("LW_EXTINCTION_TYPE", "6"), Line("SW_EXTINCTION_TYPE", "6"),
                                      Line("SW_LW_EXTINCTION_FILE", "old.dat")},
                                     {Temperature}));
        FileDialogRecorder dialogs;
        frmRadiationParameters window;
        window.setModal(true);  // as the property editor opens it
        window.show();
        // A cancelled dialog leaves the file box holding old.dat from the image.
        dialogs.cancelNext();
        Click(window, "cmdSetExtinctionFile");
        QCOMPARE(Text(window, "txtboxExtFileName"), QString("old.dat"));
        dialogs.chooseNext("/data/light.txt");
        Click(window, "cmdSetExtinctionFile");
        QCOMPARE(Text(window, "txtboxExtFileName"), QString("/data/light.txt"));
        // Both calls use the same title, double space included.
        QCOMPARE(dialogs.titles(), (Texts{"Please select  light extinction coefficient file...",
                                          "Please select  light extinction coefficient file..."}));
        // The dialog is owned by the radiation window.
        QCOMPARE(dialogs.dialogs[0].owner, static_cast<QWidget*>(&window));
    }

    void cancelLeavesTheFileAsItWas() {
        DataFileFixture data;
        // A file with no radiation keywords, so any keyword written on cancel would change the
        // bytes.
        const QByteArray file = Temperature;  // not in the rewrite's form: any write would show
        StartOnRead(data, file);
        frmRadiationParameters window;
        window.show();
        Click(window, "optLWExtTypeFromFile");
        Click(window, "optSWExtTypeFromFile");
        // A share of 1 with .4 would fail the sum check on OK; Cancel must not run that check or
        // write anything.
        Type(window, "txtboxSWExtPercentage", "1");
        Click(window, "cmdCancel");
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(data.read(), file);
    }

    // The long path with a space exercises the file box's width in the screenshot and the clipping
    // check.
    void captionsFitAndScreenshot() {
        DataFileFixture data;
        StartOnRead(data, GlobalFile({Line("LW_EXTINCTION_TYPE", "6"), Line("SW_EXTINCTION_TYPE", "6"),
                                      Line("SW_LW_EXTINCTION_FILE", "/data/light extinction.dat"),
                                      Line("SW_EXTINCTION_COLUMN", "2"), Line("LW_EXTINCTION_COLUMN", "3")},
                                     {Temperature}));
        frmRadiationParameters window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The group box title ends with a space.
        QCOMPARE(Control<QGroupBox>(window, "FrameExtTypeFromFile")->title(),
                 QString("Extinction coefficient file "));
        SaveScreenshot(window, "frmRadiationParameters");
        // Any clipped captions are joined into the failure text.
        QVERIFY2(ClippedCaptions(window).isEmpty(), qPrintable(ClippedCaptions(window).join(", ")));
    }
};

QTEST_MAIN(RadiationParametersTest)
#include "tst_radiation_parameters.moc"
