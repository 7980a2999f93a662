// The "Evolution" tab of the property editor: processes, the rules that
// depend on the property's name, the parameter buttons and the time step.
#include "modify_property_fixture.h"

#include <algorithm>
#include <tuple>

using namespace selvane;
using namespace selvane::test;

// Each test opens the editor for one property of a file held by EditorFixture, drives
// frmModifyProperty inside the callback of edit, and reads what was written back through section
// or block.
class ModifyPropertyEvolutionTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the property name and its block lines, then whether the radiation controls
    // are usable, whether the irrigation controls are usable, and whether irrigation is ticked.
    void rulesByPropertyName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("block");
        QTest::addColumn<bool>("radiation");
        QTest::addColumn<bool>("irrigationUsable");
        QTest::addColumn<bool>("irrigationTicked");
        // Radiation is usable for temperature only when SURFACE_FLUXES is on.
        QTest::newRow("temperature, surface fluxes")
            << "temperature" << QStringList{"SURFACE_FLUXES=1"} << true << false << false;
        QTest::newRow("temperature, no surface fluxes")
            << "temperature" << QStringList{"SURFACE_FLUXES=0"} << false << false << false;
        // For phytoplankton, water quality alone makes radiation usable, and surface fluxes alone
        // do not.
        QTest::newRow("phytoplankton, water quality")
            << "phytoplankton" << QStringList{"WATER_QUALITY=1"} << true << false << false;
        QTest::newRow("phytoplankton, water quality and surface fluxes")
            << "phytoplankton" << QStringList{"WATER_QUALITY=1", "SURFACE_FLUXES=1"} << true << false
            << false;
        QTest::newRow("phytoplankton, surface fluxes only")
            << "phytoplankton" << QStringList{"SURFACE_FLUXES=1"} << false << false << false;
        // Water quality does not make radiation usable for temperature; the rule depends on the
        // name.
        QTest::newRow("temperature, water quality")
            << "temperature" << QStringList{"WATER_QUALITY=1"} << false << false << false;
        // Irrigation is usable for ammonia, nitrate and dissolved arsenic when surface fluxes are
        // on.
        QTest::newRow("ammonia, surface fluxes and irrigation")
            << "ammonia" << QStringList{"SURFACE_FLUXES=1", "IRRIGATION=1"} << false << true << true;
        // IRRIGATION 1 is not shown as ticked when SURFACE_FLUXES is 0.
        QTest::newRow("ammonia, irrigation without surface fluxes")
            << "ammonia" << QStringList{"SURFACE_FLUXES=0", "IRRIGATION=1"} << false << false << false;
        QTest::newRow("nitrate, surface fluxes")
            << "nitrate" << QStringList{"SURFACE_FLUXES=1"} << false << true << false;
        QTest::newRow("dissolved arsenic, surface fluxes and irrigation")
            << "dissolved arsenic" << QStringList{"SURFACE_FLUXES=1", "IRRIGATION=1"} << false << true
            << true;
        // Oxygen shows the tick from the file even though the irrigation box is not usable for
        // that name.
        QTest::newRow("oxygen, surface fluxes and irrigation")
            << "oxygen" << QStringList{"SURFACE_FLUXES=1", "IRRIGATION=1"} << false << false << true;
    }
    // Only reads the controls after opening the tab; nothing is confirmed with OK.
    void rulesByPropertyName() {
        QFETCH(QString, name);
        QFETCH(QStringList, block);
        QFETCH(bool, radiation);
        QFETCH(bool, irrigationUsable);
        QFETCH(bool, irrigationTicked);
        const std::string property = name.toStdString();
        EditorFixture fixture(Block(property, KeywordLines(block)));
        fixture.edit(property, [&](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            QCOMPARE(Usable(&w, "FrameRadiation"), radiation);
            QCOMPARE(Usable(&w, "cmdRadParameters"), radiation);
            QCOMPARE(Usable(&w, "FrameSurfaceFlux"), irrigationUsable);
            QCOMPARE(Usable(&w, "CheckIrrigation"), irrigationUsable);
            QCOMPARE(Checked(&w, "CheckIrrigation"), irrigationTicked);
        });
    }

    void surfaceFluxesOffDisablesRadiationForEveryName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("temperature") << "temperature";
        QTest::newRow("phytoplankton") << "phytoplankton";
    }
    // Both names start with radiation usable because water quality and surface fluxes are on.
    // Unticking surface fluxes disables it for both; ticking it again restores it only for
    // temperature, although phytoplankton still has water quality on.
    void surfaceFluxesOffDisablesRadiationForEveryName() {
        QFETCH(QString, name);
        const std::string property = name.toStdString();
        EditorFixture fixture(
            Block(property, {KeywordLine("WATER_QUALITY", "1"), KeywordLine("SURFACE_FLUXES", "1")}));
        fixture.edit(property, [&](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            QVERIFY(Usable(&w, "cmdRadParameters"));
            Click(&w, "CheckSurfaceFluxes");
            QVERIFY(!Usable(&w, "FrameRadiation"));
            QVERIFY(!Usable(&w, "cmdRadParameters"));
            Click(&w, "CheckSurfaceFluxes");
            QCOMPARE(Usable(&w, "cmdRadParameters"), name == QLatin1String("temperature"));
        });
    }

    // Unticking surface fluxes clears irrigation both in the box and in the working copy, and
    // ticking surface fluxes again does not bring the tick back.
    void irrigationFollowsSurfaceFluxes() {
        EditorFixture fixture(
            Block("ammonia", {KeywordLine("SURFACE_FLUXES", "1"), KeywordLine("IRRIGATION", "1")}));
        fixture.edit("ammonia", [](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            Click(&w, "CheckSurfaceFluxes");
            QVERIFY(!Checked(&w, "CheckIrrigation"));
            QVERIFY(!w.WorkingCopy().Processes.Irrigation);
            Click(&w, "CheckSurfaceFluxes");
            QVERIFY(Usable(&w, "CheckIrrigation"));
            QVERIFY(!Checked(&w, "CheckIrrigation"));
            Click(&w, "cmdOk");
        });
        // The written section has IRRIGATION 0 directly after SURFACE_FLUXES 1.
        QCOMPARE(
            fixture.section("ammonia", "SURFACE_FLUXES", "BOTTOM_FLUXES"),
            (std::vector<std::string>{KeywordLine("SURFACE_FLUXES", "1"), KeywordLine("IRRIGATION", "0")}));
    }

    // A switch read for an earlier property stays in the current record when
    // the next block has no line for it; the cleared box must still win.
    void clearedBoxesWinOverSwitchesOfTheProperty_readBefore() {
        // The ammonia block switches on discharges, tracking, surface fluxes and irrigation; the
        // nitrate block has no lines of its own.
        const auto first =
            Block("ammonia", {KeywordLine("DISCHARGES", "1"), KeywordLine("DISCHARGES_TRACKING", "1"),
                              KeywordLine("SURFACE_FLUXES", "1"), KeywordLine("IRRIGATION", "1")});
        auto lines = first;
        const auto second = Block("nitrate");
        lines.insert(lines.end(), second.begin(), second.end());
        EditorFixture file(lines);
        // Opened and closed without OK, only so that ammonia's switches are read before nitrate.
        file.edit("ammonia", [](frmModifyProperty&) {});  // Cancel
        file.edit("nitrate", [](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            // These clicks flip boxes that show the values carried over from ammonia; afterwards
            // the dependent tracking and irrigation boxes must be unticked.
            Click(&w, "CheckDischarges");
            Click(&w, "CheckSurfaceFluxes");
            QVERIFY(!Checked(&w, "CheckDischargesTracking"));
            QVERIFY(!Checked(&w, "CheckIrrigation"));
            Click(&w, "cmdOk");
        });
        const auto written = file.block("nitrate");
        // Both cleared boxes must be written as 0 in nitrate's block, not left out.
        QVERIFY(std::find(written.begin(), written.end(), KeywordLine("DISCHARGES_TRACKING", "0")) !=
                written.end());
        QVERIFY(std::find(written.begin(), written.end(), KeywordLine("IRRIGATION", "0")) != written.end());
    }

    void processesAreWritten() {
        EditorFixture fixture(Block("oxygen"));
        fixture.edit("oxygen", [](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            // Ticks seven processes on an empty oxygen block, in an order different from the one
            // they are written in.
            for (const char* box :
                 {"CheckWQM", "CheckPartition", "CheckBottomFluxes", "CheckDataAssimilation",
                  "CheckSedimentFluxes", "CheckDischarges", "CheckSurfaceFluxes"})
                Click(&w, box);
            // Tracking is clicked only after discharges, which is what makes it usable.
            Click(&w, "CheckDischargesTracking");
            for (const auto& [box, frame, button] :
                 {std::tuple{"CheckWQM", "FrameWQM", "cmdWQM"},
                  std::tuple{"CheckPartition", "FramePartition", "cmdPartitionParameters"}}) {
                QVERIFY2(Usable(&w, frame) && Usable(&w, button), box);
            }
            Click(&w, "cmdOk");
        });
        // The lines are written in a fixed order whatever the click order, and unticked processes
        // are written as 0; oxygen cannot use irrigation, so it is written as 0.
        QCOMPARE(fixture.section("oxygen", "DISCHARGES", "TIME_SERIE"),
                 KeywordLines({"DISCHARGES=1", "DISCHARGES_TRACKING=1", "VERTICAL_MOVEMENT=0",
                               "SURFACE_FLUXES=1", "IRRIGATION=0", "BOTTOM_FLUXES=1", "DATA_ASSIMILATION=1",
                               "SED_INTERFACE=1", "PARTITION=1", "WATER_QUALITY=1"}));
    }

    // Each row pairs a process box with the frame and control that follow it; for discharges that
    // control is the tracking box, not a button.
    void parameterButtonsFollowTheirProcesses_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("button");
        QTest::newRow("advection diffusion") << "CheckAdvectionDiffusion"
                                             << "FrameAdvectionDiffusion"
                                             << "cmdAdvDifParameters";
        QTest::newRow("vertical movement") << "CheckVerticalMovement"
                                           << "FrameFreeVertMovement"
                                           << "cmdFreeVertMovParameters";
        QTest::newRow("water quality") << "CheckWQM"
                                       << "FrameWQM"
                                       << "cmdWQM";
        QTest::newRow("partition") << "CheckPartition"
                                   << "FramePartition"
                                   << "cmdPartitionParameters";
        QTest::newRow("discharges") << "CheckDischarges"
                                    << "FrameDischarges"
                                    << "CheckDischargesTracking";
    }
    // On an empty oxygen block both controls start unusable, become usable when the box is ticked
    // and unusable again when it is unticked.
    void parameterButtonsFollowTheirProcesses() {
        QFETCH(QString, box);
        QFETCH(QString, frame);
        QFETCH(QString, button);
        EditorFixture fixture(Block("oxygen"));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            const QByteArray b = box.toLatin1(), f = frame.toLatin1(), c = button.toLatin1();
            QVERIFY(!Usable(&w, f) && !Usable(&w, c));
            Click(&w, b);
            QVERIFY(Usable(&w, f) && Usable(&w, c));
            Click(&w, b);
            QVERIFY(!Usable(&w, f) && !Usable(&w, c));
        });
    }

    // The DT_INTERVAL value in the file (empty means no line), whether to click the box, the text
    // to type, and the lines expected after OK.
    void timeStep_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("written");
        // Ticked with the box left empty, DT_INTERVAL is written as 0.
        QTest::newRow("ticked and empty stores 0") << "" << true << "" << QStringList{"DT_INTERVAL=0"};
        QTest::newRow("half a second") << "" << true << "0.5" << QStringList{"DT_INTERVAL=0.5"};
        QTest::newRow("an hour") << "" << true << "3600" << QStringList{"DT_INTERVAL=3600"};
        // The file value 1800 loads the box ticked, so the click unticks it and no DT_INTERVAL
        // line is written.
        QTest::newRow("unticked is not written") << "1800" << true << "" << QStringList{};
    }
    void timeStep() {
        QFETCH(QString, block);
        QFETCH(bool, tick);
        QFETCH(QString, typed);
        QFETCH(QStringList, written);
        std::vector<std::string> extra;
        // DT_INTERVAL is added to the block only for rows with a file value.
        if (!block.isEmpty()) extra.push_back(KeywordLine("DT_INTERVAL", block.toStdString()));
        EditorFixture fixture(Block("oxygen", extra));
        fixture.edit("oxygen", [&](frmModifyProperty& w) {
            ShowTab(&w, "Evolution");
            // A loaded value ticks the box and gives the text box a white background; with no
            // value it stays unticked and button-face coloured.
            QCOMPARE(Checked(&w, "CheckUseDTInterval"), !block.isEmpty());
            QCOMPARE(Text(&w, "txtboxDTInterval"), block);
            QCOMPARE(Background(&w, "txtboxDTInterval"),
                     block.isEmpty() ? ButtonFaceColour() : QColor(Qt::white));
            if (tick) Click(&w, "CheckUseDTInterval");
            // The click flips the loaded tick, so the text box is usable only in rows that started
            // without a value.
            QCOMPARE(Usable(&w, "txtboxDTInterval"), block.isEmpty());
            QCOMPARE(Usable(&w, "lblDTInterval"), block.isEmpty());
            if (!typed.isEmpty()) Type(&w, "txtboxDTInterval", typed);
            Click(&w, "cmdOk");
        });
        // Empty when no DT_INTERVAL line was written.
        QCOMPARE(fixture.section("oxygen", "DT_INTERVAL", "TIME_SERIE"), KeywordLines(written));
    }
};

QTEST_MAIN(ModifyPropertyEvolutionTest)
#include "tst_modify_property_evolution.moc"
