// The global options window: what it shows for the keywords of the file, the
// bytes each OK leaves in the file, and the refusals that write nothing.

#include "MessageRecorder.h"
#include "parameter_window_fixture.h"
#include "windows/frmGlobalOptions.h"
#include "windows/frmProperties.h"

#include <QLocale>

using namespace selvane;
using namespace selvane::test;

namespace {

// Listed in the order of the DENSITY_METHOD codes the tests pair with them: 1, 2 and 3.
const char* const Options[] = {"optLeendertse", "optUnesco", "optLinear"};

// The objectName of the selected formula, or "none".
QByteArray SelectedOption(const QWidget& window) {
    // The first checked button wins; "none" is returned when no button is checked, as the codes 0
    // and 4 expect.
    for (const char* name : Options)
        if (Checked(window, name)) return name;
    return "none";
}

// A block holding only its name, reused to show that blocks pass through rewrites unchanged.
const QByteArray TemperatureBlock = Block("temperature");

}  // namespace

class GlobalOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts in the C locale so numbers read and write with a period; the German-locale
    // test sets its own locale, and the next init undoes it.
    void init() { QLocale::setDefault(QLocale::c()); }

    void loadShowsTheFileOrTheDefaults_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("density");
        QTest::addColumn<QByteArray>("option");
        // Without the keywords, the defaults are a density of 1027 and the UNESCO formula.
        QTest::newRow("empty file: 1027 and UNESCO") << QByteArray() << "1027" << QByteArray("optUnesco");
        QTest::newRow("Leendertse") << GlobalFile({KeywordLine("REFERENCE_DENSITY", "1025.5"),
                                                   KeywordLine("DENSITY_METHOD", "1")},
                                                  {TemperatureBlock})
                                    << "1025.5" << QByteArray("optLeendertse");
        QTest::newRow("Linear") << GlobalFile({KeywordLine("DENSITY_METHOD", "3")}, {}) << "1027"
                                << QByteArray("optLinear");
        // Codes outside 1 to 3 leave every option unchecked instead of falling back to a default.
        QTest::newRow("code 4 selects nothing")
            << GlobalFile({KeywordLine("DENSITY_METHOD", "4")}, {}) << "1027" << QByteArray("none");
        QTest::newRow("code 0 selects nothing")
            << GlobalFile({KeywordLine("DENSITY_METHOD", "0")}, {}) << "1027" << QByteArray("none");
        // Keywords inside a block are ignored, so the defaults show.
        QTest::newRow("a keyword inside a block is not global")
            << GlobalFile({}, {Block("temperature", {KeywordLine("DENSITY_METHOD", "3"),
                                                     KeywordLine("REFERENCE_DENSITY", "1000")})})
            << "1027" << QByteArray("optUnesco");
    }
    void loadShowsTheFileOrTheDefaults() {
        QFETCH(QByteArray, file);
        QFETCH(QString, density);
        QFETCH(QByteArray, option);
        DataFileFixture data;
        // The file is in place before the window is constructed, so the window shows this row's
        // content.
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalOptions window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Global Options"));
        QCOMPARE(Text(window, "txtboxDensity"), density);
        QCOMPARE(SelectedOption(window), option);
        QVERIFY(messages.messages.empty());
    }

    // Each row: the file, what the user does, the file after OK.
    void okWritesBothKeywords_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");  // a null string leaves the box as loaded
        QTest::addColumn<QByteArray>("click");
        QTest::addColumn<QByteArray>("expected");
        // When neither keyword exists, DENSITY_METHOD is written first, then REFERENCE_DENSITY,
        // ahead of any blocks.
        QTest::newRow("defaults into an empty file")
            << QByteArray() << QString() << QByteArray()
            << GlobalFile({KeywordLine("DENSITY_METHOD", "2"), KeywordLine("REFERENCE_DENSITY", "1027")}, {});
        // Keywords that already exist are replaced on their own lines, so OUTPUT_TIME stays
        // between them. With no option checked, code 0 is written.
        QTest::newRow("code 4 written back as 0, lines replaced where they stand")
            << GlobalFile({KeywordLine("REFERENCE_DENSITY", "1025"), KeywordLine("OUTPUT_TIME", "0 60"),
                           KeywordLine("DENSITY_METHOD", "4")},
                          {TemperatureBlock})
            << QString() << QByteArray()
            << GlobalFile({KeywordLine("REFERENCE_DENSITY", "1025"), KeywordLine("OUTPUT_TIME", "0 60"),
                           KeywordLine("DENSITY_METHOD", "0")},
                          {TemperatureBlock});
        // The density 0.5 is written as ".5", and choosing Linear writes code 3.
        QTest::newRow("one half written without a leading zero")
            << GlobalFile({KeywordLine("DENSITY_METHOD", "2")}, {TemperatureBlock}) << QString("0.5")
            << QByteArray("optLinear")
            << GlobalFile({KeywordLine("REFERENCE_DENSITY", ".5"), KeywordLine("DENSITY_METHOD", "3")},
                          {TemperatureBlock});
        QTest::newRow("Leendertse chosen in a file of blocks only")
            << TemperatureBlock << QString("1026.25") << QByteArray("optLeendertse")
            << GlobalFile({KeywordLine("DENSITY_METHOD", "1"), KeywordLine("REFERENCE_DENSITY", "1026.25")},
                          {TemperatureBlock});
    }
    void okWritesBothKeywords() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QByteArray, click);
        QFETCH(QByteArray, expected);
        DataFileFixture data;
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalOptions window;
        window.show();
        // A null typed value skips typing and an empty click skips choosing, so the first rows
        // keep the loaded values.
        if (!typed.isNull()) Type(window, "txtboxDensity", typed);
        if (!click.isEmpty()) Click(window, click.constData());
        Click(window, "cmdOk");
        QVERIFY(messages.messages.empty());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(data.read(), expected);
    }

    void okWritesAgainWhenNothingChanged() {
        DataFileFixture data;
        const QByteArray file =
            GlobalFile({KeywordLine("REFERENCE_DENSITY", "1027"), KeywordLine("DENSITY_METHOD", "2")},
                       {TemperatureBlock});
        // Two extra empty lines are appended; OK rewrites even when nothing changed, and the
        // rewrite drops them.
        StartOn(data, file + "\n\n");  // extra empty lines are dropped by a rewrite
        frmGlobalOptions window;
        window.show();
        Click(window, "cmdOk");
        QCOMPARE(data.read(), file);
    }

    void theBoxIsReadInTheLocaleOrThePeriodForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        // Under the German locale a comma decimal is accepted, the period form still parses with
        // surrounding spaces trimmed, and the value is always written with a period, so "0,5"
        // becomes ".5".
        QTest::newRow("comma decimal") << "1027,5" << QByteArray("1027.5");
        QTest::newRow("period decimal") << " 1.027 " << QByteArray("1.027");
        QTest::newRow("comma below 1") << "0,5" << QByteArray(".5");
    }
    void theBoxIsReadInTheLocaleOrThePeriodForm() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        // Set after init's C locale, so only this test reads numbers in the German form.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DataFileFixture data;
        StartOn(data, QByteArray());
        MessageRecorder messages;
        frmGlobalOptions window;
        window.show();
        Type(window, "txtboxDensity", typed);
        Click(window, "cmdOk");
        QVERIFY(messages.messages.empty());
        QCOMPARE(data.read(), GlobalFile({KeywordLine("DENSITY_METHOD", "2"),
                                          KeywordLine("REFERENCE_DENSITY", written.constData())},
                                         {}));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An empty box gets its own message; text that is not a complete number, including a group
        // separator, gets the numeric message.
        QTest::newRow("empty box") << ""
                                   << "Please fill with water density value.";
        QTest::newRow("no number") << "heavy"
                                   << "Please fill with a numeric water density value.";
        QTest::newRow("number with a tail") << "1027 kg"
                                            << "Please fill with a numeric water density value.";
        QTest::newRow("group separator") << "1,027.5"
                                         << "Please fill with a numeric water density value.";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        DataFileFixture data;
        const QByteArray file = GlobalFile({KeywordLine("REFERENCE_DENSITY", "1020")}, {TemperatureBlock});
        StartOn(data, file);
        MessageRecorder messages;
        frmGlobalOptions window;
        window.show();
        Type(window, "txtboxDensity", typed);
        // Linear is chosen so that any write would also add DENSITY_METHOD, which the unchanged
        // bytes rule out.
        Click(window, "optLinear");
        Click(window, "cmdOk");
        QCOMPARE(messages.texts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(messages.messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(messages.messages[0].caption, std::string("Tavro Selvane"));
        // After a refusal the window stays open for correction.
        QVERIFY(window.isVisible());
        QCOMPARE(data.read(), file);
    }

    void cancelLeavesTheFileAsItWas() {
        DataFileFixture data;
        const QByteArray file = TemperatureBlock;  // not in the rewrite's form: any write would show
        StartOn(data, file);
        frmGlobalOptions window;
        window.show();
        Type(window, "txtboxDensity", "999");
        // Both the density and the option are changed before Cancel, so any write on Cancel would
        // show in the file.
        Click(window, "optLeendertse");
        Click(window, "cmdCancel");
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(data.read(), file);
    }

    void mainWindowOpensIt() {
        DataFileFixture data;
        StartOn(data, TemperatureBlock);
        MessageRecorder messages;
        frmProperties main;
        main.show();
        // The handler is set up before the click and fills in the opened dialog; *opened is
        // checked after the click to prove it ran.
        const auto opened = WhenModalShows([](QDialog& dialog) {
            QVERIFY(qobject_cast<frmGlobalOptions*>(&dialog));
            Type(dialog, "txtboxDensity", "1028");
            Click(dialog, "cmdOk");
        });
        Click(main, "cmdGlobalOptions");
        QVERIFY(*opened);
        // The main window's Global options path writes the same form as a direct OK, with the new
        // keywords placed before the block.
        QCOMPARE(data.read(),
                 GlobalFile({KeywordLine("DENSITY_METHOD", "2"), KeywordLine("REFERENCE_DENSITY", "1028")},
                            {TemperatureBlock}));
    }

    void captionsFitAndScreenshot() {
        DataFileFixture data;
        StartOn(data, QByteArray());
        frmGlobalOptions window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Expected size in pixels for the whole window.
        QCOMPARE(window.size(), QSize(257, 201));  // 3855 x 3015 twips
        SaveScreenshot(window, "frmGlobalOptions");
        // Any cut captions are joined into the failure message, so a failure names every affected
        // control.
        QVERIFY2(ClippedCaptions(window).isEmpty(), qPrintable(ClippedCaptions(window).join(", ")));
    }
};

QTEST_MAIN(GlobalOptionsTest)
#include "tst_global_options.moc"
