// The "Values" tab of the property editor: the five initial-concentration
// methods, the files asked for on load, the minimum and boundary values.
#include "modify_property_fixture.h"

#include <QLocale>

using namespace selvane;
using namespace selvane::test;

namespace {

// The five value boxes whose text and background each method row checks.
const char* const valueBoxes[] = {"txtboxConstantConcentration", "txtboxBoxesFile",
                                  "txtboxBoxesConcentration", "txtboxLayersConcentration",
                                  "txtboxFileConcentration"};
// The four method frames; the Old method has none of its own.
const char* const methodFrames[] = {"FrameConstantConcentration", "FrameBoxesConcentration",
                                    "FrameLayersConcentration", "FrameFileConcentration"};
// The five method options; after a click exactly one of them is checked.
const char* const options[] = {"optConcentrationConstant", "optConcentrationOld", "optConcentrationBoxes",
                               "optConcentrationLayers", "optConcentrationFile"};

// A FILE block with both file boxes ticked and an exterior boundary.
std::vector<std::string> FileBlock() {
    // The FILENAME line means loading asks for no file, so a dialog answer queued by a test is
    // left for a browse button.
    return Block("oxygen",
                 {KeywordLine("INITIALIZATION_METHOD", "FILE"), KeywordLine("FILENAME", "/data/initial.dat"),
                  KeywordLine("UPWARDS_DOWNWARDS", "1"), KeywordLine("ONE_VERTICAL_PROFILE", "1"),
                  KeywordLine("BOUNDARY_INITIALIZATION", "EXTERIOR"), KeywordLine("DEFAULTBOUNDARY", "3")});
}

// A block whose method word is none of the four: no option is selected, so
// any option the user clicks becomes selected.
std::vector<std::string> NoMethodBlock() {
    // With no option checked at the start, a row's click always changes the selection; the
    // exterior boundary with value 3 lets each row show whether its method keeps the boundary
    // lines.
    return Block("oxygen",
                 {KeywordLine("INITIALIZATION_METHOD", "NONE"),
                  KeywordLine("BOUNDARY_INITIALIZATION", "EXTERIOR"), KeywordLine("DEFAULTBOUNDARY", "3")});
}

}  // namespace

// The tests load a block, switch methods or edit values on the "Values" tab, press OK and compare
// the written lines between two keywords with the expected ones.
class ModifyPropertyValuesTest : public QObject {
    Q_OBJECT

private slots:
    // Per method: frames and the one browse button to be usable (empty for none), label and
    // constant-box state, boxes with the window background (the rest button-face), boxes that keep
    // their text (the rest emptied), whether the file checks and the boundary stay on, what is
    // typed and browsed, and the lines written from OLD up to ADVECTION_DIFFUSION.
    void eachMethodSetsTheTabAndTheBlock_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("framesEnabled");
        QTest::addColumn<QString>("setFileEnabled");
        QTest::addColumn<bool>("concentrationLabel");
        QTest::addColumn<bool>("boxesLabel");
        QTest::addColumn<bool>("constantBox");
        QTest::addColumn<QStringList>("windowColour");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("fileChecks");
        QTest::addColumn<bool>("boundary");
        QTest::addColumn<QStringList>("typing");
        QTest::addColumn<QString>("chooseFileWith");
        QTest::addColumn<QStringList>("written");

        // Every row except Old writes this line back unchanged, followed by DEFAULTBOUNDARY=3.
        const QString boundary = "BOUNDARY_INITIALIZATION=EXTERIOR";
        // Constant keeps only its own box, and the file checks are cleared, so no
        // UPWARDS_DOWNWARDS or ONE_VERTICAL_PROFILE line is written.
        QTest::newRow("Constant") << "optConcentrationConstant" << QStringList{"FrameConstantConcentration"}
                                  << "" << true << false << true << QStringList{"txtboxConstantConcentration"}
                                  << QStringList{"txtboxConstantConcentration"} << false << true
                                  << QStringList{"txtboxConstantConcentration=2.5"} << ""
                                  << QStringList{"OLD=0", "INITIALIZATION_METHOD=CONSTANT",
                                                 "DEFAULTVALUE=2.5", boundary, "DEFAULTBOUNDARY=3"};
        // Boxes also enables the constant frame for the Box_0 default; the constant box is usable
        // with a window background but is emptied, so 2.5 is typed in again; DEFAULTVALUE is
        // written before FILENAME.
        QTest::newRow("Boxes") << "optConcentrationBoxes"
                               << QStringList{"FrameConstantConcentration", "FrameBoxesConcentration"}
                               << "cmdBrowseBoxesFile" << true << true << true
                               << QStringList{"txtboxConstantConcentration", "txtboxBoxesConcentration",
                                              "txtboxBoxesFile"}
                               << QStringList{"txtboxBoxesFile", "txtboxBoxesConcentration"} << false << true
                               << QStringList{"txtboxBoxesConcentration=1 2 3",
                                              "txtboxConstantConcentration=2.5"}
                               << "cmdBrowseBoxesFile"
                               << QStringList{"OLD=0",
                                              "INITIALIZATION_METHOD=BOXES",
                                              "DEFAULTVALUE=2.5",
                                              "FILENAME=/data/chosen.dat",
                                              "BOXESCONCENTRATION=1 2 3",
                                              boundary,
                                              "DEFAULTBOUNDARY=3"};
        // Layers disables the constant box and both labels and keeps only the layers box.
        QTest::newRow("Layers") << "optConcentrationLayers" << QStringList{"FrameLayersConcentration"} << ""
                                << false << false << false << QStringList{"txtboxLayersConcentration"}
                                << QStringList{"txtboxLayersConcentration"} << false << true
                                << QStringList{"txtboxLayersConcentration=4 5"} << ""
                                << QStringList{"OLD=0", "INITIALIZATION_METHOD=LAYERS",
                                               "LAYERSCONCENTRATION=4 5", boundary, "DEFAULTBOUNDARY=3"};
        // File is the only row that keeps both file check boxes ticked, writing 1 for each; its
        // path comes only from the browse button.
        QTest::newRow("File") << "optConcentrationFile" << QStringList{"FrameFileConcentration"}
                              << "cmdBrowseFileConcentration" << false << false << false
                              << QStringList{"txtboxFileConcentration"}
                              << QStringList{"txtboxFileConcentration"} << true << true << QStringList{}
                              << "cmdBrowseFileConcentration"
                              << QStringList{"OLD=0",
                                             "INITIALIZATION_METHOD=FILE",
                                             "FILENAME=/data/chosen.dat",
                                             "UPWARDS_DOWNWARDS=1",
                                             "ONE_VERTICAL_PROFILE=1",
                                             boundary,
                                             "DEFAULTBOUNDARY=3"};
        // Old disables and empties everything, including the boundary, so the section holds just
        // OLD=1, without the method or boundary lines the block had.
        QTest::newRow("Old") << "optConcentrationOld" << QStringList{} << "" << false << false << false
                             << QStringList{} << QStringList{} << false << false << QStringList{} << ""
                             << QStringList{"OLD=1"};
    }
    void eachMethodSetsTheTabAndTheBlock() {
        QFETCH(QString, option);
        QFETCH(QStringList, framesEnabled);
        QFETCH(QString, setFileEnabled);
        QFETCH(bool, concentrationLabel);
        QFETCH(bool, boxesLabel);
        QFETCH(bool, constantBox);
        QFETCH(QStringList, windowColour);
        QFETCH(QStringList, kept);
        QFETCH(bool, fileChecks);
        QFETCH(bool, boundary);
        QFETCH(QStringList, typing);
        QFETCH(QString, chooseFileWith);
        QFETCH(QStringList, written);

        EditorFixture fixture(NoMethodBlock());
        // Only rows that click a browse button use this answer; the others never open a dialog.
        fixture.dialogs.chooseNext("/data/chosen.dat");
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Values");
            // Checks the starting point: the NONE method leaves all five options unchecked.
            for (const char* name : options) QVERIFY2(!Checked(&w, name), name);
            // Both file checks are ticked before the switch, so a false fileChecks proves the
            // switch cleared them.
            Click(&w, "CheckFileUpwardsDownwards");
            Click(&w, "CheckOneVerticalProfile");
            QVERIFY(Checked(&w, "CheckFileUpwardsDownwards"));
            QVERIFY(Checked(&w, "CheckOneVerticalProfile"));
            // Each box gets "before " plus its name, so after the switch a kept box has text and
            // an emptied one has none.
            for (const char* box : valueBoxes) Find<QLineEdit>(&w, box)->setText(QString("before ") + box);

            Click(&w, option.toLatin1().constData());

            for (const char* name : options) QCOMPARE(Checked(&w, name), option == QLatin1String(name));
            for (const char* frame : methodFrames)
                QVERIFY2(Usable(&w, frame) == framesEnabled.contains(frame), frame);
            for (const char* button : {"cmdBrowseBoxesFile", "cmdBrowseFileConcentration"})
                QVERIFY2(Usable(&w, button) == (setFileEnabled == QLatin1String(button)), button);
            QCOMPARE(Usable(&w, "lblConcentration"), concentrationLabel);
            QCOMPARE(Usable(&w, "lblBoxesConcentration"), boxesLabel);
            QCOMPARE(Usable(&w, "txtboxConstantConcentration"), constantBox);
            for (const char* box : valueBoxes) {
                QVERIFY2(
                    Background(&w, box) == (windowColour.contains(box) ? WindowColour() : ButtonFaceColour()),
                    box);
                // A kept box must still have text and any other box must be empty.
                QVERIFY2(Text(&w, box).isEmpty() != kept.contains(box), box);
            }
            QCOMPARE(Usable(&w, "CheckFileUpwardsDownwards"), fileChecks);
            QCOMPARE(Usable(&w, "CheckOneVerticalProfile"), fileChecks);
            QCOMPARE(Checked(&w, "CheckFileUpwardsDownwards"), fileChecks);
            QCOMPARE(Checked(&w, "CheckOneVerticalProfile"), fileChecks);
            QCOMPARE(Usable(&w, "FrameBoundary"), boundary);
            QCOMPARE(Usable(&w, "CheckBoundaryInitialization"), boundary);
            QCOMPARE(Checked(&w, "CheckBoundaryInitialization"), boundary);

            // The browse happens before typing, so typed values are set on a box that already has
            // its final enabled state.
            if (!chooseFileWith.isEmpty()) Click(&w, chooseFileWith.toLatin1().constData());
            TypeEach(&w, typing);
            Click(&w, "cmdOk");
            QVERIFY(!w.isVisible());
        });
        // No message at all, neither on load nor on OK.
        QVERIFY(fixture.messages.messages.empty());
        QCOMPARE(fixture.section("oxygen", "OLD", "ADVECTION_DIFFUSION"), KeywordLines(written));
    }

    // A BOXES block without FILENAME asks for the file while loading; cancelling leaves the file
    // box empty but keeps the loaded concentrations, and OK is then refused without writing.
    void boxesMethodWithoutFileAsksForItBeforeTheWindowShows() {
        EditorFixture fixture(Block("oxygen", {KeywordLine("INITIALIZATION_METHOD", "BOXES"),
                                               KeywordLine("BOXESCONCENTRATION", "1 2")}));
        // The load-time dialog is cancelled, so nothing is chosen.
        fixture.dialogs.cancelNext();
        const std::string boxesMessage =
            "Property oxygen is to be initialized by boxes method. Please specify boxes file path.";
        const std::string before = fixture.bytes();
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            QVERIFY(!fixture.loadMessages.empty());
            QCOMPARE(fixture.loadMessages.back(), boxesMessage);
            QCOMPARE(fixture.loadDialogs, std::vector<std::string>{"Please select oxygen boxes file..."});
            // The editor is not shown yet: the dialog belongs to the window that opened it.
            QCOMPARE(fixture.dialogs.dialogs[0].owner, w.parentWidget());
            QVERIFY(Text(&w, "txtboxBoxesFile").isEmpty());
            QCOMPARE(Text(&w, "txtboxBoxesConcentration"), QStringLiteral("1 2"));
            fixture.messages.messages.clear();
            Click(&w, "cmdOk");
            QCOMPARE(fixture.messages.texts(), std::vector<std::string>{"Please define boxes file."});
            QVERIFY(w.isVisible());
        });
        QCOMPARE(fixture.bytes(), before);
    }

    // Per method, the box that receives the file chosen on load, the message posted first and the
    // dialog title.
    void filesAskedForOnLoadGoIntoTheirBoxes_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("boxes") << "BOXES"
                               << "txtboxBoxesFile"
                               << "Property oxygen is to be initialized by boxes method. "
                                  "Please specify boxes file path."
                               << "Please select oxygen boxes file...";
        QTest::newRow("file") << "FILE"
                              << "txtboxFileConcentration"
                              << "Property oxygen is to be initialized by file method. "
                                 "Please specify file path."
                              << "Please select oxygen concentration file...";
    }
    // The BOXESCONCENTRATION line keeps the boxes row from also reporting missing concentrations;
    // the dialog starts in the fixture's folder with a trailing "/", and its answer is put in the
    // method's box.
    void filesAskedForOnLoadGoIntoTheirBoxes() {
        QFETCH(QString, method);
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(QString, title);
        EditorFixture fixture(Block("oxygen", {KeywordLine("INITIALIZATION_METHOD", method.toStdString()),
                                               KeywordLine("BOXESCONCENTRATION", "1")}));
        // The chosen file does not exist and its name contains a blank; both are accepted as they
        // are.
        fixture.dialogs.chooseNext("/data/not yet there.dat");
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            QCOMPARE(fixture.loadMessages.back(), message.toStdString());
            QCOMPARE(fixture.loadDialogs, std::vector<std::string>{title.toStdString()});
            QCOMPARE(fixture.dialogs.dialogs[0].request.initialFolder,
                     QDir(fixture.dir.path()).absolutePath().toStdString() + "/");
            QCOMPARE(Text(&w, box.toLatin1().constData()), QStringLiteral("/data/not yet there.dat"));
        });
    }

    // BOXES and LAYERS blocks that have a file but no concentrations.
    void missingConcentrationsAreReportedOnLoad_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("message");
        QTest::newRow("boxes") << "BOXES"
                               << "Property oxygen is to be initialized by boxes method. "
                                  "Boxes concentrations must be set.";
        QTest::newRow("layers") << "LAYERS"
                                << "Property oxygen is to be initialized by layers method. "
                                   "Layers concentrations must be set.";
    }
    // Missing concentrations are reported on load with an exclamation icon; since FILENAME is set,
    // no dialog opens, and both concentration boxes stay empty.
    void missingConcentrationsAreReportedOnLoad() {
        QFETCH(QString, method);
        QFETCH(QString, message);
        EditorFixture fixture(Block("oxygen", {KeywordLine("INITIALIZATION_METHOD", method.toStdString()),
                                               KeywordLine("FILENAME", "b.dat")}));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            QCOMPARE(fixture.loadMessages.back(), message.toStdString());
            QCOMPARE(fixture.messages.messages.back().icon, MessageIcon::Exclamation);
            QVERIFY(fixture.loadDialogs.empty());
            QVERIFY(Text(&w, "txtboxBoxesConcentration").isEmpty());
            QVERIFY(Text(&w, "txtboxLayersConcentration").isEmpty());
        });
    }

    // Leaving File empties its path and clears both checks; coming back enables the checks but
    // leaves them unticked, and an unticked UPWARDS_DOWNWARDS is written as 2 while
    // ONE_VERTICAL_PROFILE is written as 0.
    void fileToConstantAndBackClearsUpwards() {
        EditorFixture fixture(FileBlock());
        // FileBlock has a FILENAME, so loading opens no dialog and this answer waits for the
        // browse click.
        fixture.dialogs.chooseNext("/data/initial.dat");
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            ShowTab(&w, "Values");
            Click(&w, "optConcentrationConstant");
            Click(&w, "optConcentrationFile");
            QVERIFY(Usable(&w, "CheckFileUpwardsDownwards"));
            QVERIFY(!Checked(&w, "CheckFileUpwardsDownwards"));
            QVERIFY(!Checked(&w, "CheckOneVerticalProfile"));
            QVERIFY(Text(&w, "txtboxFileConcentration").isEmpty());
            Click(&w, "cmdBrowseFileConcentration");
            Click(&w, "cmdOk");
        });
        QCOMPARE(fixture.section("oxygen", "FILENAME", "BOUNDARY_INITIALIZATION"),
                 (std::vector<std::string>{KeywordLine("FILENAME", "/data/initial.dat"),
                                           KeywordLine("UPWARDS_DOWNWARDS", "2"),
                                           KeywordLine("ONE_VERTICAL_PROFILE", "0")}));
    }

    // The Old method is refused only for the minimum and the statistics file; after both are
    // fixed, OK closes the editor.
    void oldChecksOnlyTheMinimumAndTheStatisticsFile() {
        EditorFixture fixture(Block("oxygen", {KeywordLine("OLD", "1"), KeywordLine("MIN_VALUE", "1")}));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Values");
            QVERIFY(Checked(&w, "optConcentrationOld"));
            for (const char* box : valueBoxes) QVERIFY2(Text(&w, box).isEmpty(), box);
            QVERIFY(!Usable(&w, "CheckBoundaryInitialization"));
            Type(&w, "txtboxminvalue", "");
            Click(&w, "cmdOk");
            QCOMPARE(fixture.messages.texts(),
                     std::vector<std::string>{"Please define minimum concentration value."});
            Type(&w, "txtboxminvalue", "0.25");
            ShowTab(&w, "Output");
            Click(&w, "optStatisticsYes");
            Click(&w, "cmdOk");
            QCOMPARE(fixture.messages.texts().back(), std::string("Please define statistics file path."));
            // Queued only now, because no earlier dialog opens for this block.
            fixture.dialogs.chooseNext("stats.dat");
            Click(&w, "cmdBrowseStatisticsFile");
            Click(&w, "cmdOk");
            QVERIFY(!w.isVisible());
        });
        // One message for each refused OK; the third OK passes without a message.
        QCOMPARE(fixture.messages.messages.size(), 2u);
        // "0.25" is written as ".25", and with Old no method lines follow OLD.
        QCOMPARE(fixture.section("oxygen", "MIN_VALUE", "ADVECTION_DIFFUSION"),
                 (std::vector<std::string>{KeywordLine("MIN_VALUE", ".25"), KeywordLine("OLD", "1")}));
    }

    // Each typed text and the MIN_VALUE written for it.
    void numbersAreReadByTheirLeadingNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("12abc") << "12abc"
                               << "12";
        QTest::newRow("abc") << "abc"
                             << "0";
        QTest::newRow("blanks") << "   "
                                << "0";
        // The leading blank is skipped and the exponent applied: -1.5 times 100 gives -150, and
        // the trailing "x" is ignored.
        QTest::newRow("sign and exponent") << " -1.5e2x"
                                           << "-150";
        // A comma ends the number, so "2,5" reads as 2.
        QTest::newRow("comma is no separator") << "2,5"
                                               << "2";
    }
    // Ticking CheckMinConcentration is what makes MIN_VALUE be written, so the section before OLD
    // holds just that line.
    void numbersAreReadByTheirLeadingNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        EditorFixture fixture(Block("oxygen"));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Values");
            Click(&w, "CheckMinConcentration");
            Type(&w, "txtboxminvalue", typed);
            Click(&w, "cmdOk");
        });
        QCOMPARE(fixture.section("oxygen", "MIN_VALUE", "OLD"),
                 std::vector<std::string>{KeywordLine("MIN_VALUE", written.toStdString())});
    }

    // A German default locale would show a decimal comma; the boxes still show points, ".5" is
    // shown as "0.5" yet written back as ".5", and 1E-08 is kept in its written form.
    void numbersAreShownWithAPointWhateverTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EditorFixture fixture(Block(
            "oxygen",
            {KeywordLine("MIN_VALUE", ".5"), KeywordLine("DEFAULTVALUE", "1234.5"),
             KeywordLine("BOUNDARY_INITIALIZATION", "EXTERIOR"), KeywordLine("DEFAULTBOUNDARY", "1E-08")}));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            QCOMPARE(Text(&w, "txtboxminvalue"), QStringLiteral("0.5"));
            QCOMPARE(Text(&w, "txtboxConstantConcentration"), QStringLiteral("1234.5"));
            QCOMPARE(Text(&w, "txtboxboundaryinitialization"), QStringLiteral("1E-08"));
            Click(&w, "cmdOk");
        });
        // Reset right after editing, so the rest of the test run is not affected by the German
        // locale.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(fixture.section("oxygen", "MIN_VALUE", "ADVECTION_DIFFUSION"),
                 (std::vector<std::string>{KeywordLine("MIN_VALUE", ".5"), KeywordLine("OLD", "0"),
                                           KeywordLine("INITIALIZATION_METHOD", "CONSTANT"),
                                           KeywordLine("DEFAULTVALUE", "1234.5"),
                                           KeywordLine("BOUNDARY_INITIALIZATION", "EXTERIOR"),
                                           KeywordLine("DEFAULTBOUNDARY", "1E-08")}));
    }

    // The minimum box is disabled with a button-face background until its check box is ticked;
    // unticking the boundary empties and disables its box, sets the working copy to INTERIOR with
    // DefaultBoundary set to NotSetValue, and drops both boundary lines from the written block.
    void boundaryAndMinimumBoxesFollowTheirCheckBoxes() {
        EditorFixture fixture(Block("oxygen", {KeywordLine("BOUNDARY_INITIALIZATION", "EXTERIOR"),
                                               KeywordLine("DEFAULTBOUNDARY", "7")}));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            ShowTab(&w, "Values");
            QVERIFY(!Usable(&w, "txtboxminvalue"));
            QCOMPARE(Background(&w, "txtboxminvalue"), ButtonFaceColour());
            Click(&w, "CheckMinConcentration");
            QVERIFY(Usable(&w, "txtboxminvalue"));
            QCOMPARE(Background(&w, "txtboxminvalue"), WindowColour());
            QCOMPARE(Text(&w, "txtboxboundaryinitialization"), QStringLiteral("7"));
            Click(&w, "CheckBoundaryInitialization");
            QVERIFY(Text(&w, "txtboxboundaryinitialization").isEmpty());
            QVERIFY(!Usable(&w, "txtboxboundaryinitialization"));
            QVERIFY(!Usable(&w, "lblDefaultBoundary"));
            QCOMPARE(w.WorkingCopy().Initialization.BoundaryInitialization, std::string("INTERIOR"));
            QCOMPARE(w.WorkingCopy().Initialization.DefaultBoundary, NotSetValue);
            Type(&w, "txtboxminvalue", "3");
            Click(&w, "cmdOk");
        });
        // A block with no method is written as CONSTANT, with DEFAULTVALUE=0 since no value was
        // given.
        QCOMPARE(fixture.section("oxygen", "MIN_VALUE", "ADVECTION_DIFFUSION"),
                 (std::vector<std::string>{KeywordLine("MIN_VALUE", "3"), KeywordLine("OLD", "0"),
                                           KeywordLine("INITIALIZATION_METHOD", "CONSTANT"),
                                           KeywordLine("DEFAULTVALUE", "0")}));
    }
};

// Creates the application object the widgets need and runs every private slot, including the
// data-driven rows, in order.
QTEST_MAIN(ModifyPropertyValuesTest)
#include "tst_modify_property_values.moc"
