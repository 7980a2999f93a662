// The global time-series window: the three loaders, the box-flux options, and
// the nine-step check and write of OK with the bytes it leaves in the file,
// also when a check stops it half way.

#include "FileDialogRecorder.h"
#include "MessageRecorder.h"
#include "parameter_window_fixture.h"
#include "windows/frmGlobalTimeSeries.h"
#include "windows/frmProperties.h"

#include <QLocale>

using namespace selvane;
using namespace selvane::test;

namespace {

using Texts = std::vector<std::string>;

// Path that the HDF boxes file box is refilled with when box fluxes go from No back to Yes;
// choosingNoThenYes expects it on screen and then written as BOXFLUXESHDFFILE.
const QByteArray Preset = "..\\res\\WaterPropertiesBoxes.hdf";

// A block named "temperature" around the given lines, and a keyword line set to "1", which the
// window reads as that switch being on.
QByteArray Temperature(std::initializer_list<QByteArray> lines) { return Block("temperature", lines); }
QByteArray On(const char* keyword) { return KeywordLine(keyword, "1"); }

}  // namespace

// Registers the string list with QMetaType so it can serve as a data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Texts)

class GlobalTimeSeriesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so anything built on a default QLocale uses the C locale,
    // with a point as decimal separator, matching values such as "900.5" and ".25" in the rows.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each row gives the data file the window loads, then the expected enabled state and text of
    // the time-series interval box, the HDF first-instant and interval boxes, and the box-flux
    // options.
    void loadFollowsTheSwitchesOfTheBlocks_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("intervalOn");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<bool>("hdfOn");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("hdfInterval");
        QTest::addColumn<bool>("boxFluxes");
        QTest::addColumn<QString>("boxesPath");
        QTest::addColumn<QString>("hdfBoxesFile");
        QTest::addColumn<bool>("wqRates");

        // The block keeps TIME_SERIE at 0 and has no OUTPUT_HDF or BOX_TIME_SERIE, so the global
        // DT_OUTPUT_TIME, OUTPUT_TIME and BOXFLUXES lines are not shown: the block switches decide
        // what loads, not whether the global keywords are present.
        QTest::newRow("nothing switched on")
            << GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60"), KeywordLine("OUTPUT_TIME", "0 60"),
                           KeywordLine("BOXFLUXES", "b.dat")},
                          {Temperature({KeywordLine("TIME_SERIE", "0")})})
            << false << "" << false << ""
            << "" << false << ""
            << "" << false;
        // TIME_SERIE on is enough to enable the interval box, which stays empty because the file
        // has no DT_OUTPUT_TIME line.
        QTest::newRow("time series on, interval absent")
            << GlobalFile({}, {Temperature({On("TIME_SERIE")})}) << true << "" << false << ""
            << "" << false << ""
            << "" << false;
        // The switch is on if any block sets it: temperature's 0 does not cancel salinity's 1, and
        // "900.5" is shown as written.
        QTest::newRow("a 0 line before a 1 line still switches on")
            << GlobalFile(
                   {KeywordLine("DT_OUTPUT_TIME", "900.5")},
                   {Temperature({KeywordLine("TIME_SERIE", "0")}), Block("salinity", {On("TIME_SERIE")})})
            << true << "900.5" << false << ""
            << "" << false << ""
            << "" << false;
        // OUTPUT_TIME is split on runs of blanks, so "0    3600" gives the first instant 0 and the
        // HDF interval 3600.
        QTest::newRow("OUTPUT_TIME first and interval")
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0    3600")}, {Temperature({On("OUTPUT_HDF")})})
            << false << "" << true << "0"
            << "3600" << false << ""
            << "" << false;
        // With three values the first becomes the first instant and the last becomes the interval,
        // so 20 is dropped; the surrounding blanks never reach the boxes.
        QTest::newRow("OUTPUT_TIME of three values: first and last")
            << GlobalFile({KeywordLine("OUTPUT_TIME", "  10 20 30.5 ")}, {Temperature({On("OUTPUT_HDF")})})
            << false << "" << true << "10"
            << "30.5" << false << ""
            << "" << false;
        // A single value fills only the first instant and leaves the HDF interval box empty.
        QTest::newRow("OUTPUT_TIME of one value is the first instant")
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0.5")}, {Temperature({On("OUTPUT_HDF")})}) << false
            << "" << true << "0.5"
            << "" << false << ""
            << "" << false;
        // BOX_TIME_SERIE alone turns on box fluxes, loading the boxes path, the HDF boxes file and
        // WQ rates 1 as Yes, while the interval and HDF boxes stay disabled.
        QTest::newRow("BOX_TIME_SERIE only is not TIME_SERIE")
            << GlobalFile({KeywordLine("BOXFLUXES", "boxes.dat"), KeywordLine("BOXFLUXESHDFFILE", "out.hdf"),
                           KeywordLine("BOXWQRATES", "1")},
                          {Temperature({On("BOX_TIME_SERIE")})})
            << false << "" << false << ""
            << "" << true << "boxes.dat"
            << "out.hdf" << true;
        // Box fluxes can be Yes while the HDF boxes file box is empty, and a BOXWQRATES value of 2
        // leaves WQ rates on No.
        QTest::newRow("box fluxes on without an HDF file name")
            << GlobalFile({KeywordLine("BOXWQRATES", "2")}, {Temperature({On("BOX_TIME_SERIE")})}) << false
            << "" << false << ""
            << "" << true << ""
            << "" << false;
    }
    // Builds the window on each row's file and checks every control right after show; the recorder
    // proves that loading alone raises no message.
    void loadFollowsTheSwitchesOfTheBlocks() {
        QFETCH(QByteArray, file);
        QFETCH(bool, intervalOn);
        QFETCH(QString, interval);
        QFETCH(bool, hdfOn);
        QFETCH(QString, first);
        QFETCH(QString, hdfInterval);
        QFETCH(bool, boxFluxes);
        QFETCH(QString, boxesPath);
        QFETCH(QString, hdfBoxesFile);
        QFETCH(bool, wqRates);
        DataFileFixture data;
        // The file is in place before the window is built, because the checks right after show
        // already expect its values.
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalTimeSeries window;
        window.show();

        QCOMPARE(window.windowTitle(), QString("Global Time Series"));
        // The interval box and its label are enabled and disabled together, as are the four HDF
        // controls in the loop below.
        QCOMPARE(Enabled(window, "txtboxDT_Output_time"), intervalOn);
        QCOMPARE(Enabled(window, "lblDTOutPutTime"), intervalOn);
        QCOMPARE(Text(window, "txtboxDT_Output_time"), interval);
        for (const char* name :
             {"txtFirstOutputHDF", "txtDTOutputHDF", "lblFirstOutputHDF", "lblDTOutputHDF"})
            QCOMPARE(Enabled(window, name), hdfOn);
        QCOMPARE(Text(window, "txtFirstOutputHDF"), first);
        QCOMPARE(Text(window, "txtDTOutputHDF"), hdfInterval);
        // The box-flux options are never disabled.
        QVERIFY(Enabled(window, "optBoxFluxesYes") && Enabled(window, "optBoxFluxesNo"));
        QCOMPARE(Checked(window, "optBoxFluxesYes"), boxFluxes);
        QCOMPARE(Checked(window, "optBoxFluxesNo"), !boxFluxes);
        // Every control that belongs to box fluxes, including the WQ rates options, follows the
        // Yes option.
        for (const char* name :
             {"cmdBrowseBoxFileName", "txtboxBoxFluxesFileName", "txtboxHDFBoxesOutputFile",
              "lblHDFBoxesFile", "optBoxWQRatesYes", "optBoxWQRatesNo"})
            QCOMPARE(Enabled(window, name), boxFluxes);
        QCOMPARE(Text(window, "txtboxBoxFluxesFileName"), boxesPath);
        QCOMPARE(Text(window, "txtboxHDFBoxesOutputFile"), hdfBoxesFile);
        QCOMPARE(Checked(window, "optBoxWQRatesYes"), wqRates);
        QCOMPARE(Checked(window, "optBoxWQRatesNo"), !wqRates);
        // The boxes path cannot be typed; setFileChoosesTheBoxesPath sets it only through the
        // browse button.
        QVERIFY(Control<QLineEdit>(window, "txtboxBoxFluxesFileName")->isReadOnly());
        for (const char* name : {"txtboxDT_Output_time", "txtFirstOutputHDF", "txtDTOutputHDF",
                                 "txtboxBoxFluxesFileName", "txtboxHDFBoxesOutputFile"})
            QVERIFY2(ColouredForItsState(window, name), name);
        QVERIFY(messages.messages.empty());
    }

    // OK pressed right after load: the file after it, the messages, and
    // whether the window closed.
    void okChecksAndWritesInOnePass_data() {
        // The file before OK, the exact bytes expected after one click on OK, and the messages in
        // order; the window must stay open exactly when a message was shown.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<Texts>("messages");

        const QByteArray hdf = Temperature({On("OUTPUT_HDF")});
        // Nothing was edited, yet the file still changes: OUTPUT_TIME is rewritten as first
        // instant and interval joined by four blanks.
        QTest::newRow("OUTPUT_TIME round trip")
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0 3600")}, {hdf})
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0    3600")}, {hdf}) << Texts{};
        // No block asks for a time series, HDF output or box fluxes, so OK deletes all five of
        // those global lines and leaves REFERENCE_DENSITY where it was.
        QTest::newRow("interval, instants and box keywords removed when nothing asks for them")
            << GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60"), KeywordLine("OUTPUT_TIME", "0 60"),
                           KeywordLine("REFERENCE_DENSITY", "1027"), KeywordLine("BOXFLUXES", "b.dat"),
                           KeywordLine("BOXWQRATES", "1"), KeywordLine("BOXFLUXESHDFFILE", "o.hdf")},
                          {Temperature({})})
            << GlobalFile({KeywordLine("REFERENCE_DENSITY", "1027")}, {Temperature({})}) << Texts{};
        // Each line is rewritten in its own place and order: the blanks before "boxes.dat" go, and
        // 0.5 is written in the short form ".5".
        QTest::newRow("box fluxes kept: every line rewritten where it stands")
            << GlobalFile(
                   {KeywordLine("BOXFLUXES", "  boxes.dat"), KeywordLine("BOXFLUXESHDFFILE", "out.hdf"),
                    KeywordLine("BOXWQRATES", "1"), KeywordLine("DT_OUTPUT_TIME", "0.5")},
                   {Temperature({On("BOX_TIME_SERIE"), On("TIME_SERIE")})})
            << GlobalFile({KeywordLine("BOXFLUXES", "boxes.dat"), KeywordLine("BOXFLUXESHDFFILE", "out.hdf"),
                           KeywordLine("BOXWQRATES", "1"), KeywordLine("DT_OUTPUT_TIME", ".5")},
                          {Temperature({On("BOX_TIME_SERIE"), On("TIME_SERIE")})})
            << Texts{};
        // The steps before the HDF-file check have already run: DT_OUTPUT_TIME is removed because
        // no block has TIME_SERIE, and BOXWQRATES 0 is added in front of the existing global
        // lines, while BOXFLUXES keeps its old bytes.
        QTest::newRow("box fluxes without HDF file name stop after BOXWQRATES")
            << GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60"), KeywordLine("BOXFLUXES", "boxes.dat")},
                          {Temperature({On("BOX_TIME_SERIE")})})
            << GlobalFile({KeywordLine("BOXWQRATES", "0"), KeywordLine("BOXFLUXES", "boxes.dat")},
                          {Temperature({On("BOX_TIME_SERIE")})})
            << Texts{"Please define HDF output boxes file name."};
        // BOXWQRATES and the HDF file name are written before the boxes path is checked, so no
        // BOXFLUXES line appears.
        QTest::newRow("box fluxes without a boxes path stop after the HDF file name")
            << GlobalFile({KeywordLine("BOXFLUXESHDFFILE", "out.hdf")}, {Temperature({On("BOX_TIME_SERIE")})})
            << GlobalFile({KeywordLine("BOXWQRATES", "0"), KeywordLine("BOXFLUXESHDFFILE", "out.hdf")},
                          {Temperature({On("BOX_TIME_SERIE")})})
            << Texts{"Please define boxes file path."};
        // The interval is the first check, so it stops before any write; OUTPUT_TIME survives even
        // though no block switches HDF output on.
        QTest::newRow("time series on without an interval: nothing written")
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0 60")}, {Temperature({On("TIME_SERIE")})})
            << GlobalFile({KeywordLine("OUTPUT_TIME", "0 60")}, {Temperature({On("TIME_SERIE")})})
            << Texts{"Please define output time series interval"};
        // DT_OUTPUT_TIME is written back unchanged before the HDF check stops, so the bytes stay
        // the same even though a write has happened.
        QTest::newRow("HDF on without OUTPUT_TIME stops after the interval was written")
            << GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60")},
                          {Temperature({On("TIME_SERIE"), On("OUTPUT_HDF")})})
            << GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60")},
                          {Temperature({On("TIME_SERIE"), On("OUTPUT_HDF")})})
            << Texts{"Please define output interval for HDF output."};
        // The single value 7200 loads only as the first instant, which leaves the HDF interval
        // empty; the interval is checked before the first instant, so this message appears and not
        // the first-instant one.
        QTest::newRow("HDF first instant missing") << GlobalFile({KeywordLine("OUTPUT_TIME", "7200")}, {hdf})
                                                   << GlobalFile({KeywordLine("OUTPUT_TIME", "7200")}, {hdf})
                                                   << Texts{"Please define output interval for HDF output."};
    }
    // OK is clicked straight after loading, with no typing, so each row tests only how OK handles
    // what was loaded.
    void okChecksAndWritesInOnePass() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        QFETCH(Texts, messages);
        DataFileFixture data;
        StartOn(data, file);
        MessageRecorder recorder;
        frmGlobalTimeSeries window;
        window.show();
        Click(window, "cmdOk");
        QCOMPARE(recorder.texts(), messages);
        // Every message, whichever check raised it, uses the exclamation icon and the same
        // caption.
        for (const auto& message : recorder.messages) {
            QCOMPARE(message.icon, MessageIcon::Exclamation);
            QCOMPARE(message.caption, std::string("Tavro Selvane"));
        }
        QCOMPARE(window.isVisible(), !messages.empty());
        QCOMPARE(data.read(), expected);
    }

    // One window gets three clicks on OK; the recorder keeps every message, so later checks look
    // only at the last one.
    void typedTimesAreWrittenInTheShortForm() {
        DataFileFixture data;
        const QByteArray block = Temperature({On("TIME_SERIE"), On("OUTPUT_HDF")});
        StartOn(data, GlobalFile({KeywordLine("DT_OUTPUT_TIME", "60")}, {block}));
        MessageRecorder messages;
        frmGlobalTimeSeries window;
        window.show();
        // The typed 0.25 comes back as ".25". Clearing the HDF interval makes the second check
        // fail after DT_OUTPUT_TIME has been written.
        Type(window, "txtboxDT_Output_time", "0.25");
        Type(window, "txtDTOutputHDF", "");
        Click(window, "cmdOk");
        QCOMPARE(messages.texts(), Texts{"Please define output interval for HDF output."});
        QCOMPARE(data.read(), GlobalFile({KeywordLine("DT_OUTPUT_TIME", ".25")}, {block}));

        // With the interval filled, the next check stops on the empty first instant, since the
        // file had no OUTPUT_TIME line.
        Type(window, "txtDTOutputHDF", "3600");
        Click(window, "cmdOk");
        QCOMPARE(messages.texts().back(), std::string("Please define first instant for HDF output."));
        // "1E+07" is written exactly as typed, joined to 3600 by four blanks, and the new
        // OUTPUT_TIME line goes in front of DT_OUTPUT_TIME.
        Type(window, "txtFirstOutputHDF", "1E+07");
        Click(window, "cmdOk");
        QVERIFY(!window.isVisible());
        QCOMPARE(data.read(), GlobalFile({KeywordLine("OUTPUT_TIME", "1E+07    3600"),
                                          KeywordLine("DT_OUTPUT_TIME", ".25")},
                                         {block}));
    }

    // Text that is not a number gets its own message, different from the empty case; nothing is
    // written and the window stays open.
    void aTimeBoxWithoutANumberIsRefused() {
        DataFileFixture data;
        const QByteArray file = GlobalFile({}, {Temperature({On("TIME_SERIE")})});
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalTimeSeries window;
        window.show();
        Type(window, "txtboxDT_Output_time", "hourly");
        Click(window, "cmdOk");
        QCOMPARE(messages.texts(), Texts{"Please define output time series interval as a number."});
        QVERIFY(window.isVisible());
        QCOMPARE(data.read(), file);
    }

    // Choosing No clears both file boxes and forces WQ rates to No; choosing Yes refills only the
    // HDF file box, with the preset path.
    void choosingNoThenYes() {
        DataFileFixture data;
        const QByteArray block = Temperature({On("BOX_TIME_SERIE")});
        StartOn(data, GlobalFile({KeywordLine("BOXFLUXES", "boxes.dat"),
                                  KeywordLine("BOXFLUXESHDFFILE", "o.hdf"), KeywordLine("BOXWQRATES", "1")},
                                 {block}));
        MessageRecorder messages;
        frmGlobalTimeSeries window;
        window.show();

        Click(window, "optBoxFluxesNo");
        QCOMPARE(Text(window, "txtboxBoxFluxesFileName"), QString());
        QCOMPARE(Text(window, "txtboxHDFBoxesOutputFile"), QString());
        // WQ rates loaded as Yes from BOXWQRATES 1; No turns it off as well.
        QVERIFY(Checked(window, "optBoxWQRatesNo"));
        QVERIFY(!Enabled(window, "FrameBoxesFile") && !Enabled(window, "optBoxWQRatesYes"));

        Click(window, "optBoxFluxesYes");
        QCOMPARE(Text(window, "txtboxHDFBoxesOutputFile"), QString::fromLatin1(Preset));
        QVERIFY(Enabled(window, "cmdBrowseBoxFileName") && Enabled(window, "optBoxWQRatesYes"));
        // The path box was emptied by No; OK asks for it after writing the rest.
        Click(window, "cmdOk");
        QCOMPARE(messages.texts(), Texts{"Please define boxes file path."});
        // BOXWQRATES 0 is added at the front and the HDF file becomes the preset, but BOXFLUXES
        // keeps "boxes.dat" because the path check stops before that line.
        QCOMPARE(data.read(), GlobalFile({KeywordLine("BOXFLUXES", "boxes.dat"),
                                          KeywordLine("BOXFLUXESHDFFILE", Preset.constData()),
                                          KeywordLine("BOXWQRATES", "0")},
                                         {block}));
    }

    // The browse button alone sets the boxes path: a cancelled dialog keeps the old value, and a
    // chosen one replaces it.
    void setFileChoosesTheBoxesPath() {
        DataFileFixture data;
        const QByteArray block = Temperature({On("BOX_TIME_SERIE")});
        StartOn(data,
                GlobalFile({KeywordLine("BOXFLUXES", "old.dat"), KeywordLine("BOXFLUXESHDFFILE", "o.hdf")},
                           {block}));
        MessageRecorder messages;
        FileDialogRecorder dialogs;
        frmGlobalTimeSeries window;
        window.setModal(true);  // as the main window opens it
        window.show();

        dialogs.cancelNext();
        Click(window, "cmdBrowseBoxFileName");
        QCOMPARE(Text(window, "txtboxBoxFluxesFileName"), QString("old.dat"));
        // The title must match exactly, including the double blank, and the dialog is owned by the
        // window and opens in the data folder.
        QCOMPARE(dialogs.titles(), Texts{"Please select  boxes file..."});
        QCOMPARE(dialogs.dialogs[0].owner, static_cast<QWidget*>(&window));
        QCOMPARE(dialogs.dialogs[0].request.initialFolder, ModuleProperty_GetDataFolder());

        dialogs.chooseNext("/data/new boxes.dat");
        Click(window, "cmdBrowseBoxFileName");
        // A path containing a blank is stored as it was chosen, and it is written unchanged into
        // BOXFLUXES.
        QCOMPARE(Text(window, "txtboxBoxFluxesFileName"), QString("/data/new boxes.dat"));
        Click(window, "optBoxWQRatesYes");
        Click(window, "cmdOk");
        QVERIFY(messages.messages.empty());
        // BOXWQRATES is a new line, so it goes in front of the existing global lines, which are
        // rewritten where they stand.
        QCOMPARE(data.read(),
                 GlobalFile({KeywordLine("BOXWQRATES", "1"), KeywordLine("BOXFLUXES", "/data/new boxes.dat"),
                             KeywordLine("BOXFLUXESHDFFILE", "o.hdf")},
                            {block}));
    }

    // The select-points button only shows a "To do" message and leaves the file untouched.
    void selectPointsSaysToDo() {
        DataFileFixture data;
        const QByteArray file = Temperature({On("TIME_SERIE")});
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalTimeSeries window;
        window.show();
        Click(window, "cmdSelectPoints");
        QCOMPARE(messages.texts(), Texts{"To do"});
        QCOMPARE(messages.messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(messages.messages[0].caption, std::string("Tavro Selvane"));
        QCOMPARE(data.read(), file);
    }

    // Edits to every box and choosing No are all discarded by Cancel: the dialog result is
    // Rejected and the file bytes are unchanged.
    void cancelLeavesTheFileAsItWas() {
        DataFileFixture data;
        const QByteArray file = Temperature({On("TIME_SERIE"), On("OUTPUT_HDF"), On("BOX_TIME_SERIE")});
        StartOn(data, file);
        frmGlobalTimeSeries window;
        window.show();
        Type(window, "txtboxDT_Output_time", "60");
        Type(window, "txtDTOutputHDF", "60");
        Type(window, "txtFirstOutputHDF", "0");
        Click(window, "optBoxFluxesNo");
        Click(window, "cmdCancel");
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(data.read(), file);
    }

    void mainWindowOpensIt() {
        DataFileFixture data;
        const QByteArray block = Temperature({On("OUTPUT_HDF")});
        StartOn(data, GlobalFile({}, {block}));
        MessageRecorder messages;
        frmProperties main;
        main.show();
        // The hook is set up before the click that opens the dialog, and fills in the HDF boxes
        // and presses OK from inside it; opened is checked afterwards to show that the hook ran.
        const auto opened = WhenModalShows([](QDialog& dialog) {
            QVERIFY(qobject_cast<frmGlobalTimeSeries*>(&dialog));
            Type(dialog, "txtFirstOutputHDF", "0");
            Type(dialog, "txtDTOutputHDF", "900");
            Click(dialog, "cmdOk");
        });
        Click(main, "cmdGlobalTimeSeries");
        QVERIFY(*opened);
        QCOMPARE(messages.texts(), Texts{});
        // A file without global lines gets the new line appended after its blocks.
        QCOMPARE(data.read(), GlobalFile({}, {block}) + "\n" + KeywordLine("OUTPUT_TIME", "0    900") + "\n");
    }

    // All three time boxes share one tooltip, including its trailing blank. The window must be
    // exposed before the screenshot and the clipped-caption check so that its layout is final.
    void toolTipsAndCaptions() {
        DataFileFixture data;
        StartOn(data, Temperature({On("TIME_SERIE"), On("OUTPUT_HDF"), On("BOX_TIME_SERIE")}));
        frmGlobalTimeSeries window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString timeTip =
            "Set output time series time step (in seconds) equal to all waterproperties. "
            "It must be multiple of model time step. ";
        for (const char* name : {"txtboxDT_Output_time", "txtFirstOutputHDF", "txtDTOutputHDF"})
            QCOMPARE(Control<QWidget>(window, name)->toolTip(), timeTip);
        QCOMPARE(Control<QWidget>(window, "txtboxHDFBoxesOutputFile")->toolTip(),
                 QString("Specify name of HDF format boxes file generated by Tavro"));
        QCOMPARE(Control<QWidget>(window, "txtboxBoxFluxesFileName")->toolTip(), QString("Boxes file path."));
        QCOMPARE(Control<QLabel>(window, "lblHDFBoxesFile")->text(), QString("File Name "));
        SaveScreenshot(window, "frmGlobalTimeSeries");
        // The clipped captions are joined into the failure message, so a failure names each
        // caption that does not fit.
        QVERIFY2(ClippedCaptions(window).isEmpty(), qPrintable(ClippedCaptions(window).join(", ")));
    }
};

// Generates main to run every private slot; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(GlobalTimeSeriesTest)
#include "tst_global_time_series.moc"
