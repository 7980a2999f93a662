// Whole user journeys through the editor: what the user types or chooses
// must come back unchanged when the property is opened again and saved again.
#include "modify_property_fixture.h"

#include "FileSizeLimit.h"
#include "RecordingTextEditorLauncher.h"
#include "windows/frmGlobalOptions.h"
#include "windows/frmGlobalTimeSeries.h"
#include "windows/frmRadiationParameters.h"

#include <QTest>

using namespace selvane;
using namespace selvane::test;
using tavro::test::FileSizeLimit;

namespace {

const std::vector<std::string> OneTemperatureBlock = {
    KeywordLine("REFERENCE_DENSITY", "1027"),
    "",
    "<beginproperty>",
    KeywordLine("NAME", "temperature"),
    KeywordLine("UNITS",
                "\xBA"
                "C"),
    KeywordLine("DESCRIPTION", "Sea water temperature."),
    KeywordLine("INITIALIZATION_METHOD", "CONSTANT"),
    KeywordLine("DEFAULTVALUE", "15.5"),
    "<endproperty>",
};

// Pastes the text over the box's text, as the user does with the clipboard
// (key clicks cannot type letters outside ASCII).
void Paste(QWidget* window, const char* name, const QString& text) {
    auto* box = Find<QLineEdit>(window, name);
    box->setFocus();
    box->selectAll();
    box->insert(text);
}

// Opens the editor on the property, runs drive, then presses OK.
void EditAndSave(EditorFixture& fixture, const std::string& name,
                 const std::function<void(frmModifyProperty&)>& drive) {
    fixture.edit(name, [&](frmModifyProperty& editor) {
        drive(editor);
        Click(&editor, "cmdOk");
    });
}

}  // namespace

class UserJourneys : public QObject {
    Q_OBJECT

private slots:
    // A description typed with accented letters is kept as the same Latin-1
    // bytes, and survives a second save without change.
    void accentedDescriptionSurvivesTwoSaves() {
        EditorFixture fixture(OneTemperatureBlock);
        EditAndSave(fixture, "temperature", [](frmModifyProperty& editor) {
            Paste(&editor, "txtboxDescription", QString::fromLatin1("Temp\xE9rature de l'eau"));
        });
        const auto first = fixture.block("temperature");
        QVERIFY(std::find(first.begin(), first.end(),
                          KeywordLine("DESCRIPTION", "Temp\xE9rature de l'eau")) != first.end());
        EditAndSave(fixture, "temperature", [](frmModifyProperty&) {});
        QCOMPARE(fixture.block("temperature"), first);
    }

    // Whatever the user types as a description is found again on the next
    // save: the block must not be cut short or grow lines of its own.
    void descriptionIsKeptWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("150 characters") << QString(150, 'd');
        QTest::newRow("end tag") << QString("ends with <endproperty> tag");
        QTest::newRow("begin tag") << QString("a <beginproperty> inside");
    }
    void descriptionIsKeptWhole() {
        QFETCH(QString, typed);
        EditorFixture fixture(OneTemperatureBlock);
        EditAndSave(fixture, "temperature",
                    [&](frmModifyProperty& editor) { Paste(&editor, "txtboxDescription", typed); });
        const std::string afterFirst = fixture.bytes();
        EditAndSave(fixture, "temperature", [](frmModifyProperty&) {});
        QCOMPARE(fixture.bytes(), afterFirst);
        QCOMPARE(fixture.block("temperature").back(), std::string("<endproperty>"));
    }

    // A file whose path is too long to be read back whole is refused with a
    // message, and the file box keeps what it held; a path that fits is taken.
    void fileDialogPathMustFitTheDataFile_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        QTest::newRow("99 characters") << 99 << true;
        QTest::newRow("100 characters") << 100 << false;
        QTest::newRow("180 characters") << 180 << false;
    }
    void fileDialogPathMustFitTheDataFile() {
        QFETCH(int, length);
        QFETCH(bool, taken);
        const std::string path = "/data/" + std::string(std::size_t(length) - 10, 'p') + ".dat";
        EditorFixture fixture(OneTemperatureBlock);
        fixture.dialogs.chooseNext(path);
        EditAndSave(fixture, "temperature", [&](frmModifyProperty& editor) {
            ShowTab(&editor, "Output");
            Click(&editor, "optStatisticsYes");
            Click(&editor, "cmdBrowseStatisticsFile");
            QCOMPARE(Text(&editor, "txtboxStatisticsFile").toStdString(), taken ? path : std::string());
            if (!taken) Click(&editor, "optStatisticsNo");
        });
        const auto shown = fixture.messages.texts();
        const bool refused = std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
            return text.find("Please choose a file with a shorter path.") != std::string::npos;
        });
        QCOMPARE(refused, !taken);
        if (taken) {
            const auto block = fixture.block("temperature");
            QVERIFY(std::find(block.begin(), block.end(), KeywordLine("STATISTICS_FILE", path)) !=
                    block.end());
            // Saved again unchanged: the path read back is the whole path.
            const std::string before = fixture.bytes();
            EditAndSave(fixture, "temperature", [](frmModifyProperty&) {});
            QCOMPARE(fixture.bytes(), before);
        }
    }

    // "Open with notepad..." when no text editor can be started: the user is
    // told, and the program stays open instead of vanishing.
    void noTextEditorKeepsTheProgramOpen() {
        EditorFixture fixture(OneTemperatureBlock);
        RecordingTextEditorLauncher editor;
        editor.result = false;
        frmProperties main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Click(&main, "cmdOpenwithnotepad");
        QCOMPARE(editor.openedPaths, std::vector<std::string>{fixture.path});
        QVERIFY(main.isVisible());
        const auto shown = fixture.messages.texts();
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown.front().find("No text editor could be started") != std::string::npos);
        main.reject();
    }

    // The whole road of a new property: add it from the catalogue, edit it
    // (a method with a file), save, reopen and find the values, remove the
    // other property, then Remove All and OK.
    void newPropertyFromAddToRemoveAll() {
        EditorFixture fixture(OneTemperatureBlock);
        fixture.dialogs.chooseNext("/data/oxygen initial.dat");
        EditAndSave(fixture, "oxygen", [](frmModifyProperty& editor) {
            QCOMPARE(editor.windowTitle(), QString("Modifying oxygen"));
            Paste(&editor, "txtboxDescription", "Dissolved oxygen");
            ShowTab(&editor, "Values");
            Click(&editor, "optConcentrationFile");
            Click(&editor, "cmdBrowseFileConcentration");
            Click(&editor, "CheckFileUpwardsDownwards");
            ShowTab(&editor, "Evolution");
            Click(&editor, "CheckUseDTInterval");
            Type(&editor, "txtboxDTInterval", "0.5");
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        const std::vector<std::string> oxygen = fixture.block("oxygen");
        for (const std::string& line :
             {KeywordLine("DESCRIPTION", "Dissolved oxygen"), KeywordLine("INITIALIZATION_METHOD", "FILE"),
              KeywordLine("FILENAME", "/data/oxygen initial.dat"), KeywordLine("DT_INTERVAL", "0.5")})
            QVERIFY2(std::find(oxygen.begin(), oxygen.end(), line) != oxygen.end(), line.c_str());

        fixture.edit("oxygen", [](frmModifyProperty& editor) {
            QCOMPARE(Text(&editor, "txtboxDescription"), QString("Dissolved oxygen"));
            QVERIFY(Checked(&editor, "optConcentrationFile"));
            QCOMPARE(Text(&editor, "txtboxFileConcentration"), QString("/data/oxygen initial.dat"));
            QVERIFY(Checked(&editor, "CheckUseDTInterval"));
            QCOMPARE(Text(&editor, "txtboxDTInterval"), QString("0.5"));
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});

        fixture.messages.answerNext(MessageAnswer::Yes);
        frmProperties main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* list = Find<QListWidget>(&main, "listProperties");
        QCOMPARE(list->count(), 2);
        Click(&main, "cmdRemoveAll");
        QCOMPARE(list->count(), 0);
        Click(&main, "cmdOk");
        QCOMPARE(main.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.bytes(), JoinLines({KeywordLine("REFERENCE_DENSITY", "1027"), ""}));
    }

    // Every initialisation method, chosen on the Values tab and saved, opens
    // again on the same option with the same values, without a warning, and
    // a second save changes nothing.
    void everyMethodOpensAgainAsSaved_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("boxes") << "optConcentrationBoxes"
                               << QStringList{"INITIALIZATION_METHOD    : BOXES",
                                              "FILENAME                 : /data/boxes.dat",
                                              "BOXESCONCENTRATION       : 1 2 3",
                                              "DEFAULTVALUE             : 7"};
        QTest::newRow("layers") << "optConcentrationLayers"
                                << QStringList{"INITIALIZATION_METHOD    : LAYERS",
                                               "LAYERSCONCENTRATION      : 4 5"};
        QTest::newRow("file") << "optConcentrationFile"
                              << QStringList{"INITIALIZATION_METHOD    : FILE",
                                             "FILENAME                 : /data/boxes.dat"};
        QTest::newRow("old") << "optConcentrationOld" << QStringList{"OLD                      : 1"};
    }
    void everyMethodOpensAgainAsSaved() {
        QFETCH(QString, option);
        QFETCH(QStringList, lines);
        EditorFixture fixture(OneTemperatureBlock);
        fixture.dialogs.chooseNext("/data/boxes.dat");
        EditAndSave(fixture, "temperature", [&](frmModifyProperty& editor) {
            ShowTab(&editor, "Values");
            Click(&editor, option.toLatin1().constData());
            if (option == "optConcentrationBoxes") {
                Click(&editor, "cmdBrowseBoxesFile");
                Type(&editor, "txtboxBoxesConcentration", "1 2 3");
                Type(&editor, "txtboxConstantConcentration", "7");
            } else if (option == "optConcentrationLayers") {
                Type(&editor, "txtboxLayersConcentration", "4 5");
            } else if (option == "optConcentrationFile") {
                Click(&editor, "cmdBrowseFileConcentration");
            }
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        const auto block = fixture.block("temperature");
        for (const QString& line : lines)
            QVERIFY2(std::find(block.begin(), block.end(), line.toStdString()) != block.end(),
                     qPrintable(line));
        const std::string saved = fixture.bytes();
        fixture.edit("temperature", [&](frmModifyProperty& editor) {
            QVERIFY(Checked(&editor, option.toLatin1().constData()));
            Click(&editor, "cmdOk");
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        QCOMPARE(fixture.bytes(), saved);
    }

    // One click on a control of the Evolution or Output tab, saved: opening
    // the property again and saving it without a change must leave the file
    // as it was, so what the editor shows is what the file holds.
    void oneClickThenUnchangedSave_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("control");
        const char* evolution[] = {"CheckAdvectionDiffusion", "CheckWQM",
                                   "CheckPartition",          "CheckBottomFluxes",
                                   "CheckSurfaceFluxes",      "CheckDataAssimilation",
                                   "CheckVerticalMovement",   "CheckSedimentFluxes",
                                   "CheckDischarges",         "CheckUseDTInterval"};
        for (const char* control : evolution) QTest::newRow(control) << "Evolution" << control;
        const char* output[] = {"optTimeSerieYes", "optTimeSerieNo", "optBoxTimeSerieYes", "optHDFNo",
                                "optHDFYes"};
        for (const char* control : output) QTest::newRow(control) << "Output" << control;
        const char* values[] = {"CheckMinConcentration", "CheckBoundaryInitialization"};
        for (const char* control : values) QTest::newRow(control) << "Values" << control;
    }
    void oneClickThenUnchangedSave() {
        QFETCH(QString, tab);
        QFETCH(QString, control);
        EditorFixture fixture(OneTemperatureBlock);
        EditAndSave(fixture, "temperature", [&](frmModifyProperty& editor) {
            ShowTab(&editor, tab.toLatin1().constData());
            Click(&editor, control.toLatin1().constData());
            // The boxes that a ticked check box asks for.
            if (control == "CheckMinConcentration") Type(&editor, "txtboxminvalue", "0.25");
            if (control == "CheckBoundaryInitialization") Type(&editor, "txtboxboundaryinitialization", "3");
            if (control == "CheckUseDTInterval") Type(&editor, "txtboxDTInterval", "60");
        });
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        const std::string saved = fixture.bytes();
        QVERIFY(saved != JoinLines(OneTemperatureBlock));
        EditAndSave(fixture, "temperature", [](frmModifyProperty&) {});
        QCOMPARE(fixture.messages.texts(), std::vector<std::string>{});
        QCOMPARE(fixture.bytes(), saved);
    }

    // OK when the block cannot be written (a full disk): the user is told, the
    // file stays as it was, and the editor stays open with the entries, so a
    // second OK once there is room saves them.
    void failedSaveKeepsTheEditorOpen() {
        std::vector<std::string> lines = OneTemperatureBlock;
        lines.insert(lines.begin(), KeywordLine("COMMENT", std::string(3000, 'c')));
        EditorFixture fixture(lines);
        const std::string original = fixture.bytes();
        fixture.edit("temperature", [&](frmModifyProperty& editor) {
            Type(&editor, "txtboxDescription", "Warm water");
            {
                FileSizeLimit full(1024);
                Click(&editor, "cmdOk");
            }
            QVERIFY(editor.isVisible());
            QCOMPARE(Text(&editor, "txtboxDescription"), QString("Warm water"));
            QCOMPARE(fixture.bytes(), original);
            const auto shown = fixture.messages.texts();
            QCOMPARE(shown.size(), std::size_t(1));
            QVERIFY(shown.front().find("could not be written") != std::string::npos);
            Click(&editor, "cmdOk");
            QVERIFY(!editor.isVisible());
        });
        const auto block = fixture.block("temperature");
        QVERIFY(std::find(block.begin(), block.end(), KeywordLine("DESCRIPTION", "Warm water")) !=
                block.end());
    }

    // OK in a window of global keywords when the file cannot be written (a
    // full disk): one message, not one per keyword, the file as it was, and
    // the window still open, so that a second OK once there is room writes.
    void failedWriteStopsTheGlobalWindows_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Global Options") << "frmGlobalOptions";
        QTest::newRow("Global Time Series") << "frmGlobalTimeSeries";
        QTest::newRow("Radiation parameters") << "frmRadiationParameters";
    }
    void failedWriteStopsTheGlobalWindows() {
        QFETCH(QString, window);
        std::vector<std::string> lines = OneTemperatureBlock;
        lines.insert(lines.begin(), KeywordLine("COMMENT", std::string(3000, 'c')));
        // Every keyword of the time-series window has something to write.
        lines.insert(lines.begin() + 1, KeywordLine("DT_OUTPUT_TIME", "60"));
        lines.insert(lines.end() - 1, KeywordLine("TIME_SERIE", "1"));
        lines.insert(lines.end() - 1, KeywordLine("OUTPUT_HDF", "1"));
        lines.insert(lines.end() - 1, KeywordLine("BOX_TIME_SERIE", "1"));
        EditorFixture fixture(lines);
        bool ok = false;
        OpenWaterPropertiesFile(ok);
        const std::string original = fixture.bytes();

        std::unique_ptr<QDialog> dialog;
        if (window == "frmGlobalOptions") dialog = std::make_unique<frmGlobalOptions>();
        if (window == "frmGlobalTimeSeries") dialog = std::make_unique<frmGlobalTimeSeries>();
        if (window == "frmRadiationParameters") dialog = std::make_unique<frmRadiationParameters>();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        if (window == "frmGlobalTimeSeries") {
            Type(dialog.get(), "txtFirstOutputHDF", "0");
            Type(dialog.get(), "txtDTOutputHDF", "3600");
            Type(dialog.get(), "txtboxHDFBoxesOutputFile", "boxes.hdf");
            fixture.dialogs.chooseNext("/data/boxes.dat");
            Click(dialog.get(), "cmdBrowseBoxFileName");
        }
        const char* ok_button = window == "frmRadiationParameters" ? "cmdOK" : "cmdOk";
        {
            FileSizeLimit full(1024);
            Click(dialog.get(), ok_button);
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(fixture.bytes(), original);
        const auto shown = fixture.messages.texts();
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown.front().find("could not be written") != std::string::npos);

        Click(dialog.get(), ok_button);
        QCOMPARE(fixture.messages.texts().size(), std::size_t(1));
        QVERIFY(!dialog->isVisible());
        QVERIFY(fixture.bytes() != original);
    }

    // OK in the main window of a file without blocks removes the property
    // keywords; when the file cannot be written that is said once, not once
    // for every keyword.
    void failedKeywordRemovalIsSaidOnce() {
        EditorFixture fixture(std::vector<std::string>{
            KeywordLine("COMMENT", std::string(3000, 'c')), KeywordLine("DT_OUTPUT_TIME", "60"),
            KeywordLine("SW_PERCENTAGE", ".6"), KeywordLine("LW_PERCENTAGE", ".4")});
        const std::string original = fixture.bytes();
        frmProperties main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        {
            FileSizeLimit full(1024);
            Click(&main, "cmdOk");
        }
        QCOMPARE(fixture.bytes(), original);
        QCOMPARE(fixture.messages.texts().size(), std::size_t(1));
    }
};

QTEST_MAIN(UserJourneys)
#include "tst_user_journeys.moc"
