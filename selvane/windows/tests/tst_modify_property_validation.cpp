// The check that OK runs over every tab, with its nine messages, and the
// "Output" tab's statistics file.
#include "modify_property_fixture.h"

using namespace selvane;
using namespace selvane::test;

// Each test builds a property block, opens the editor on it through the fixture, acts on named
// widgets inside the callback and then checks what the fixture reads back from the written file,
// either as raw bytes or as the keyword lines between two keywords.
class ModifyPropertyValidationTest : public QObject {
    Q_OBJECT

private slots:
    // Each row leaves one value missing (typing "box=" empties a box).
    void okRefusesTheFirstMissingValue_data() {
        // Keyword lines that make up the property block when the fixture is built.
        QTest::addColumn<QStringList>("block");
        // Entries of the form "box=value", typed in list order after loading, so an entry with
        // nothing after the "=" empties that box.
        QTest::addColumn<QStringList>("typing");
        // The one message OK must show; the expected list holds exactly this text, so a second
        // message also fails the row.
        QTest::addColumn<QString>("message");
        // A complete BOXES block with a file and concentrations, so that in rows 4 and 5 only the
        // typed entry leaves a value missing.
        const QStringList boxes = {"INITIALIZATION_METHOD=BOXES", "FILENAME=b.dat", "BOXESCONCENTRATION=1 2"};
        // MIN_VALUE=1 switches the minimum on, so emptying its box makes the minimum check fail.
        QTest::newRow("1 minimum") << QStringList{"MIN_VALUE=1"} << QStringList{"txtboxminvalue="}
                                   << "Please define minimum concentration value.";
        // An empty block still needs the constant concentration box filled, so emptying it is
        // enough to be refused.
        QTest::newRow("2 concentration") << QStringList{} << QStringList{"txtboxConstantConcentration="}
                                         << "Please define concentration value.";
        // No FILENAME line and nothing typed: the boxes file is the only missing value.
        QTest::newRow("3 boxes file") << QStringList{"INITIALIZATION_METHOD=BOXES", "BOXESCONCENTRATION=1 2"}
                                      << QStringList{} << "Please define boxes file.";
        QTest::newRow("4 boxes concentrations")
            << boxes << QStringList{"txtboxBoxesConcentration="} << "Please define boxes concentrations.";
        // The boxes method also needs the constant box, and the message names it as the value for
        // Box_0.
        QTest::newRow("5 box 0") << boxes << QStringList{"txtboxConstantConcentration="}
                                 << "Please define default concentration value (Needed to initialize Box_0).";
        QTest::newRow("6 layers") << QStringList{"INITIALIZATION_METHOD=LAYERS", "LAYERSCONCENTRATION=1"}
                                  << QStringList{"txtboxLayersConcentration="}
                                  << "Please define layers concentrations.";
        QTest::newRow("7 initial file") << QStringList{"INITIALIZATION_METHOD=FILE"} << QStringList{}
                                        << "Please define initial concentrations file path.";
        // An exterior boundary with DEFAULTBOUNDARY=2 requires a boundary value, which the typing
        // removes.
        QTest::newRow("8 boundary") << QStringList{"BOUNDARY_INITIALIZATION=EXTERIOR", "DEFAULTBOUNDARY=2"}
                                    << QStringList{"txtboxboundaryinitialization="}
                                    << "Please define boundary concentration.";
        // STATISTICS=1 without STATISTICS_FILE leaves the statistics file path empty.
        QTest::newRow("9 statistics")
            << QStringList{"STATISTICS=1"} << QStringList{} << "Please define statistics file path.";
        // Two values are missing and the minimum box is emptied last, yet only the minimum message
        // appears: the checks run in a fixed order, not in the order the boxes were changed.
        QTest::newRow("minimum comes before concentration")
            << QStringList{"MIN_VALUE=1"} << QStringList{"txtboxConstantConcentration=", "txtboxminvalue="}
            << "Please define minimum concentration value.";
        // Likewise the concentration check runs before the boundary check, whatever order the two
        // boxes are emptied in.
        QTest::newRow("concentration comes before boundary")
            << QStringList{"BOUNDARY_INITIALIZATION=EXTERIOR", "DEFAULTBOUNDARY=2"}
            << QStringList{"txtboxboundaryinitialization=", "txtboxConstantConcentration="}
            << "Please define concentration value.";
    }
    // A refused OK must show one exclamation message with the application caption, keep the editor
    // open and leave the file byte for byte as it was.
    void okRefusesTheFirstMissingValue() {
        QFETCH(QStringList, block);
        QFETCH(QStringList, typing);
        QFETCH(QString, message);
        EditorFixture fixture(Block("oxygen", KeywordLines(block)));
        // Taken before editing, so the comparison after the callback proves that a refused OK
        // wrote nothing.
        const std::string before = fixture.bytes();
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            // Loading may already have posted messages, as it does for STATISTICS without a file,
            // so the list is cleared to count only what OK produces.
            fixture.messages.messages.clear();
            TypeEach(&w, typing);
            Click(&w, "cmdOk");
            QCOMPARE(fixture.messages.texts(), std::vector<std::string>{message.toStdString()});
            QCOMPARE(fixture.messages.messages[0].icon, MessageIcon::Exclamation);
            QCOMPARE(fixture.messages.messages[0].caption, std::string("Tavro Selvane"));
            QVERIFY(w.isVisible());
        });
        QCOMPARE(fixture.bytes(), before);
    }

    // A box holding only blanks counts as filled for the check, but what is written is its trimmed
    // text: "   " becomes an empty LAYERSCONCENTRATION value and "  with blanks  " becomes "with
    // blanks".
    void aBoxOfBlanksPassesAndStoresItsTrimmedText() {
        EditorFixture fixture(Block("oxygen", {KeywordLine("INITIALIZATION_METHOD", "LAYERS"),
                                               KeywordLine("LAYERSCONCENTRATION", "1")}));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            Type(&w, "txtboxLayersConcentration", "   ");
            Type(&w, "txtboxDescription", "  with blanks  ");
            Click(&w, "cmdOk");
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(fixture.section("oxygen", "DESCRIPTION", "IS_COEF"),
                 KeywordLines({"DESCRIPTION=with blanks"}));
        QCOMPARE(fixture.section("oxygen", "LAYERSCONCENTRATION", "ADVECTION_DIFFUSION"),
                 KeywordLines({"LAYERSCONCENTRATION="}));
    }

    // With STATISTICS=1 and no file, loading posts a message and opens a file dialog whose choice
    // lands in the working copy before the user does anything; OK then writes STATISTICS_FILE
    // right after STATISTICS.
    void statisticsWithoutFileAsksForOneOnLoad() {
        EditorFixture fixture(Block("temperature", {KeywordLine("STATISTICS", "1")}));
        fixture.dialogs.chooseNext("/results/stats.dat");
        fixture.edit("temperature", [&](frmModifyProperty& w) {
            QCOMPARE(fixture.loadMessages.back(),
                     std::string("Property temperature has Statistics option on but no file was set. "
                                 "Please specify file path."));
            QCOMPARE(fixture.loadDialogs,
                     std::vector<std::string>{"Please select temperature statistics file..."});
            QCOMPARE(w.WorkingCopy().Output.StatisticsFile, std::string("/results/stats.dat"));
            Click(&w, "cmdOk");
        });
        // The output keywords end the property, so this section runs from BOX_TIME_SERIE up to the
        // property's end marker.
        QCOMPARE(fixture.section("temperature", "BOX_TIME_SERIE", "<endproperty>"),
                 KeywordLines({"BOX_TIME_SERIE=0", "STATISTICS=1", "STATISTICS_FILE=/results/stats.dat"}));
    }

    // The browse button writes its choice into the working copy at once, without waiting for OK,
    // and a cancelled dialog changes nothing.
    void statisticsFileButtonStoresThePathAtOnce() {
        EditorFixture fixture(
            Block("oxygen", {KeywordLine("STATISTICS", "1"), KeywordLine("STATISTICS_FILE", "old.dat")}));
        // Answers are queued in order: the first dialog is cancelled and the second chooses a
        // path.
        fixture.dialogs.cancelNext();
        fixture.dialogs.chooseNext("/results/new.dat");
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Output");
            QCOMPARE(Text(&w, "txtboxStatisticsFile"), QStringLiteral("old.dat"));
            Click(&w, "cmdBrowseStatisticsFile");  // cancelled
            QCOMPARE(Text(&w, "txtboxStatisticsFile"), QStringLiteral("old.dat"));
            Click(&w, "cmdBrowseStatisticsFile");
            QCOMPARE(Text(&w, "txtboxStatisticsFile"), QStringLiteral("/results/new.dat"));
            QCOMPARE(w.WorkingCopy().Output.StatisticsFile, std::string("/results/new.dat"));
            // The second dialog belongs to the editor itself because the editor is shown by then.
            QCOMPARE(fixture.dialogs.dialogs[1].owner, static_cast<QWidget*>(&w));
        });
    }

    // Choosing "No" empties and disables the statistics file box and its button, with a
    // button-face background, and clears the working copy; "Yes" enables them again but leaves the
    // file empty, so OK is refused until "No" is chosen once more.
    void statisticsNoEmptiesTheFile() {
        EditorFixture fixture(
            Block("oxygen", {KeywordLine("STATISTICS", "1"), KeywordLine("STATISTICS_FILE", "old.dat")}));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Output");
            Click(&w, "optStatisticsNo");
            QVERIFY(Text(&w, "txtboxStatisticsFile").isEmpty());
            QVERIFY(!Usable(&w, "txtboxStatisticsFile"));
            QVERIFY(!Usable(&w, "cmdBrowseStatisticsFile"));
            QCOMPARE(Background(&w, "txtboxStatisticsFile"), ButtonFaceColour());
            QVERIFY(w.WorkingCopy().Output.StatisticsFile.empty());
            Click(&w, "optStatisticsYes");
            QVERIFY(Usable(&w, "cmdBrowseStatisticsFile"));
            QCOMPARE(Background(&w, "txtboxStatisticsFile"), WindowColour());
            Click(&w, "cmdOk");
            QCOMPARE(fixture.messages.texts(),
                     std::vector<std::string>{"Please define statistics file path."});
            Click(&w, "optStatisticsNo");
            Click(&w, "cmdOk");
        });
        // With statistics off, no STATISTICS or STATISTICS_FILE line is written at all.
        QCOMPARE(fixture.section("oxygen", "TIME_SERIE", "<endproperty>"),
                 KeywordLines({"TIME_SERIE=0", "BOX_TIME_SERIE=0"}));
    }

    // An older file's OUTPUT_TIME line turns the HDF option on, and the block is then written with
    // OUTPUT_HDF=1 instead of OUTPUT_TIME.
    void outputOptionsAreWritten() {
        EditorFixture fixture(
            Block("oxygen", {KeywordLine("TIME_SERIE", "1"), KeywordLine("OUTPUT_TIME", "0 3600")}));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            ShowTab(&w, "Output");
            QVERIFY(Checked(&w, "optTimeSerieYes"));
            QVERIFY(Checked(&w, "optBoxTimeSerieNo"));
            QVERIFY(Checked(&w, "optHDFYes"));  // an older file's OUTPUT_TIME
            QVERIFY(Checked(&w, "optStatisticsNo"));
            Click(&w, "optTimeSerieNo");
            Click(&w, "optBoxTimeSerieYes");
            Click(&w, "cmdOk");
        });
        QCOMPARE(fixture.section("oxygen", "TIME_SERIE", "<endproperty>"),
                 KeywordLines({"TIME_SERIE=0", "BOX_TIME_SERIE=1", "OUTPUT_HDF=1"}));
    }
};

// Creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(ModifyPropertyValidationTest)
#include "tst_modify_property_validation.moc"
