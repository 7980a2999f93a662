// The window layer: Qt message boxes, the topmost flag, Enter on buttons, the wiring of check boxes and
// options, and the text-editor launcher with its choice of editor.

#include "GuiTest.h"
#include "Twips.h"
#include "windows/QtMessagePresenter.h"
#include "windows/TextEditorCommands.h"
#include "windows/TextEditorLauncher.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace selvane;

namespace {

// Sets or unsets an environment variable for the life of the object.
class EnvOverride {
public:
    // Saves whether the variable was set and its old value before changing it. A null QByteArray
    // unsets the variable, while an empty non-null one would set it to an empty value.
    EnvOverride(const char* name, const QByteArray& value) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    // Restores the variable to its earlier state, unsetting it if it was unset before. Objects are
    // destroyed in reverse order, so stacked overrides of one variable unwind correctly. In the
    // launcher test, noVisual restores the script path first, then visual restores the value from
    // before the test.
    ~EnvOverride() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    // Keeps only the pointer, so the name must outlive the object. Every caller passes a string
    // literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Creates missing parent directories, replaces any existing content and, when asked, adds the
// owner execute bit so the file can run as a script.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
}

}  // namespace

class WindowLayerTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxShowsTextCaptionIconAndButtonsOwnedByTheActiveWindow_data();
    void messageBoxShowsTextCaptionIconAndButtonsOwnedByTheActiveWindow();
    void messageBoxClosedWithoutAButtonGivesTheCautiousAnswer();
    void twipsBecomePixelsAt96Dpi();
    void topmostKeepsTheWindowVisible();
    void enterPressesOnlyTheFocusedButton();
    void controlsChangedByTheProgramRunTheirHandlersAsAClickDoes();
    void visualComesFirstWithItsOwnArguments();
    void desktopDefaultForPlainTextIsUsedUnlessItRunsInATerminal();
    void launcherStartsTheEditorDetachedWithThePath();
};

// Each row gives the program's icon and button set, the Qt button to press, and what Qt must show
// and ShowMessage must return. Exclamation maps to QMessageBox::Warning.
void WindowLayerTest::messageBoxShowsTextCaptionIconAndButtonsOwnedByTheActiveWindow_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<int>("qtButtons");
    QTest::addColumn<int>("answer");
    QTest::newRow("critical ok") << int(MessageIcon::Critical) << int(MessageButtons::Ok)
                                 << int(QMessageBox::Ok) << int(QMessageBox::Critical) << int(QMessageBox::Ok)
                                 << int(MessageAnswer::Ok);
    QTest::newRow("exclamation ok") << int(MessageIcon::Exclamation) << int(MessageButtons::Ok)
                                    << int(QMessageBox::Ok) << int(QMessageBox::Warning)
                                    << int(QMessageBox::Ok) << int(MessageAnswer::Ok);
    QTest::newRow("information yes no cancel, No")
        << int(MessageIcon::Information) << int(MessageButtons::YesNoCancel) << int(QMessageBox::No)
        << int(QMessageBox::Information) << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << int(MessageAnswer::No);
    QTest::newRow("question yes no, Yes")
        << int(MessageIcon::Question) << int(MessageButtons::YesNo) << int(QMessageBox::Yes)
        << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No) << int(MessageAnswer::Yes);
    QTest::newRow("ok cancel, Cancel")
        << int(MessageIcon::Exclamation) << int(MessageButtons::OkCancel) << int(QMessageBox::Cancel)
        << int(QMessageBox::Warning) << int(QMessageBox::Ok | QMessageBox::Cancel)
        << int(MessageAnswer::Cancel);
}

// ShowMessage blocks while its box is modal, so WhenModalShows inspects the box and presses the
// row's button from inside the dialog. handled confirms the callback ran. The owner is made active
// first so the test can check that the box is parented to the active window.
void WindowLayerTest::messageBoxShowsTextCaptionIconAndButtonsOwnedByTheActiveWindow() {
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, qtIcon);
    QFETCH(int, qtButtons);
    QFETCH(int, answer);

    ScopedQtMessagePresenter presenter;
    QDialog owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    QString seenText, seenCaption;
    int seenIcon = -1, seenButtons = -1;
    QWidget* seenParent = nullptr;
    auto handled = test::WhenModalShows([&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        seenText = box.text();
        seenCaption = box.windowTitle();
        seenIcon = box.icon();
        seenButtons = int(box.standardButtons());
        seenParent = box.parentWidget();
        test::SaveScreenshot(
            box,
            "message-box-" + QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z]+"), "-"));
        box.button(QMessageBox::StandardButton(press))->click();
    });
    // Latin-1 bytes become the matching characters.
    const MessageAnswer got =
        ShowMessage("Dichte \xE9t\xE9 g/cm\xB3", MessageIcon(icon), MessageButtons(buttons));
    QVERIFY(*handled);
    QCOMPARE(int(got), answer);
    QCOMPARE(seenText, QString::fromUtf8("Dichte été g/cm³"));
    // The caption is the same whatever the icon or buttons.
    QCOMPARE(seenCaption, QString("Tavro Selvane"));
    QCOMPARE(seenIcon, qtIcon);
    QCOMPARE(seenButtons, qtButtons);
    QCOMPARE(seenParent, &owner);
}

// reject() closes the box as Escape or the close button would. The expected answer falls back to
// Cancel for Yes/No/Cancel, to No for Yes/No, and to Ok for Ok alone.
void WindowLayerTest::messageBoxClosedWithoutAButtonGivesTheCautiousAnswer() {
    ScopedQtMessagePresenter presenter;
    for (auto [buttons, expected] : {std::pair{MessageButtons::YesNoCancel, MessageAnswer::Cancel},
                                     std::pair{MessageButtons::YesNo, MessageAnswer::No},
                                     std::pair{MessageButtons::Ok, MessageAnswer::Ok}}) {
        auto handled = test::WhenModalShows([](QDialog& box) { box.reject(); });
        QCOMPARE(int(ShowMessage("Sure?", MessageIcon::Question, buttons)), int(expected));
        QVERIFY(*handled);
    }
}

// At 96 dpi a pixel is 1440/96 = 15 twips, so 240, 840, 4335 and 735 give 16, 56, 289 and 49. 7/15
// ≈ 0.47 gives 0 and 8/15 ≈ 0.53 gives 1, which shows rounding to nearest rather than truncation.
void WindowLayerTest::twipsBecomePixelsAt96Dpi() {
    QCOMPARE(TwipsRect(240, 840, 4335, 735), QRect(16, 56, 289, 49));
    QCOMPARE(TwipsToPixels(7), 0);
    QCOMPARE(TwipsToPixels(8), 1);
}

// Qt hides a widget when its window flags change. The test checks that a hidden window is not
// shown by MakeTopmost and that a shown window is visible again afterwards.
void WindowLayerTest::topmostKeepsTheWindowVisible() {
    QDialog before, shown;
    MakeTopmost(before);
    QVERIFY(before.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!before.isVisible());
    shown.show();
    MakeTopmost(shown);
    QVERIFY(shown.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(shown.isVisible());
}

// After PrepareWindow, Return in a line edit must neither press a button nor close the dialog.
// Return on a focused button must click only that button.
void WindowLayerTest::enterPressesOnlyTheFocusedButton() {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit;
    auto* first = new QPushButton("First");
    auto* second = new QPushButton("Second");
    layout->addWidget(edit);
    layout->addWidget(first);
    layout->addWidget(second);
    PrepareWindow(window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy firstClicks(first, &QPushButton::clicked), secondClicks(second, &QPushButton::clicked);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(firstClicks.count() + secondClicks.count(), 0);
    QVERIFY(window.isVisible());

    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(firstClicks.count(), 0);
    QCOMPARE(secondClicks.count(), 1);
}

// Handlers run when the program changes a control, just as they do on a click, but only on a real
// change of state.
void WindowLayerTest::controlsChangedByTheProgramRunTheirHandlersAsAClickDoes() {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QCheckBox("Box");
    auto* one = new QRadioButton("One");
    auto* two = new QRadioButton("Two");
    for (QWidget* control :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(one), static_cast<QWidget*>(two)})
        layout->addWidget(control);
    int boxRuns = 0, oneRuns = 0, twoRuns = 0;
    ConnectCheckBox(box, &window, [&] { ++boxRuns; });
    ConnectOption(one, &window, [&] { ++oneRuns; });
    ConnectOption(two, &window, [&] { ++twoRuns; });
    window.show();

    box->setChecked(true);
    QCOMPARE(boxRuns, 1);
    box->setChecked(true);  // the value it has already: nothing runs
    QCOMPARE(boxRuns, 1);
    // x = 7 at half the height lands on the check indicator, so the click toggles the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
    QCOMPARE(boxRuns, 2);
    QVERIFY(!box->isChecked());

    one->setChecked(true);
    QCOMPARE(oneRuns, 1);
    QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(7, two->height() / 2));
    QCOMPARE(twoRuns, 1);
    QCOMPARE(oneRuns, 1);  // an option that clears runs nothing

    // Select, used by a handler for its own option, does not run it again.
    Select(one);
    QVERIFY(one->isChecked());
    QVERIFY(!two->isChecked());
    QCOMPARE(oneRuns, 1);
    QCOMPARE(twoRuns, 1);
}

// VISUAL is split like a shell command line. The quoted path with a space stays one argument, its
// options follow, and the file path is added as one final argument, spaces and all. The XDG
// variables point into an empty temporary home.
void WindowLayerTest::visualComesFirstWithItsOwnArguments() {
    QTemporaryDir home;
    EnvOverride visual("VISUAL", "\"/opt/my editor/ed\" --new-window");
    EnvOverride config("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    EnvOverride data("XDG_DATA_HOME", home.filePath("data").toUtf8());
    EnvOverride dataDirs("XDG_DATA_DIRS", home.filePath("none").toUtf8());
    EnvOverride configDirs("XDG_CONFIG_DIRS", home.filePath("none").toUtf8());
    const auto commands = TextEditorCommands("/data/Water Properties.dat");
    QVERIFY(!commands.empty());
    QCOMPARE(commands.front(),
             (QStringList{"/opt/my editor/ed", "--new-window", "/data/Water Properties.dat"}));
}

// PATH holds only a mousepad script, and XDG_DATA_DIRS holds the two desktop files. pad's Exec
// shows the field codes: the quotes are removed, %i yields nothing, leaving "--icon", and %F
// becomes the file path.
void WindowLayerTest::desktopDefaultForPlainTextIsUsedUnlessItRunsInATerminal() {
    QTemporaryDir home;
    EnvOverride visual("VISUAL", QByteArray());
    EnvOverride config("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    EnvOverride data("XDG_DATA_HOME", home.filePath("data").toUtf8());
    EnvOverride dataDirs("XDG_DATA_DIRS", home.filePath("share").toUtf8());
    EnvOverride configDirs("XDG_CONFIG_DIRS", home.filePath("none").toUtf8());
    EnvOverride desktop("XDG_CURRENT_DESKTOP", "TEST");
    EnvOverride path("PATH", home.filePath("bin").toUtf8());

    WriteFile(home.filePath("bin/mousepad"), "#!/bin/sh\n", true);
    WriteFile(home.filePath("share/applications/pad.desktop"),
              "[Desktop Entry]\nName=Pad\nExec=\"/usr/bin/pad\" --icon %i -- %F\n");
    WriteFile(home.filePath("share/applications/vi.desktop"), "[Desktop Entry]\nExec=vi %f\nTerminal=true\n");
    // The desktop-specific list is consulted before the general one; an id
    // without a desktop file is passed over.
    WriteFile(home.filePath("config/mimeapps.list"), "[Default Applications]\ntext/plain=vi.desktop\n");
    WriteFile(home.filePath("config/test-mimeapps.list"),
              "[Added Associations]\ntext/plain=vi.desktop\n"
              "[Default Applications]\ntext/html=vi.desktop\ntext/plain=gone.desktop;pad.desktop;\n");

    // The desktop default (pad) comes first and the editor found on PATH second. The Added
    // Associations entry for vi and the text/html default have no effect on this result.
    auto commands = TextEditorCommands("/d/w.dat");
    QCOMPARE(commands.size(), size_t(2));
    QCOMPARE(commands[0], (QStringList{"/usr/bin/pad", "--icon", "--", "/d/w.dat"}));
    QCOMPARE(commands[1], (QStringList{home.filePath("bin/mousepad"), "/d/w.dat"}));

    // A terminal editor as default is skipped: only the PATH editor is left.
    QFile::remove(home.filePath("config/test-mimeapps.list"));
    commands = TextEditorCommands("/d/w.dat");
    QCOMPARE(commands.size(), size_t(1));
    QCOMPARE(commands[0], (QStringList{home.filePath("bin/mousepad"), "/d/w.dat"}));
}

// The script writes its first argument to a .part file and then renames it. The output file
// therefore appears only when complete, and polling cannot read a partial write.
void WindowLayerTest::launcherStartsTheEditorDetachedWithThePath() {
    QTemporaryDir home;
    const QString script = home.filePath("editor.sh");
    const QString out = home.filePath("opened.txt");
    WriteFile(script,
              "#!/bin/sh\nprintf '%s' \"$1\" > \"" + out.toUtf8() + ".part\" && mv \"" + out.toUtf8() +
                  ".part\" \"" + out.toUtf8() + "\"\n",
              true);
    EnvOverride visual("VISUAL", script.toUtf8());
    const std::string dataFile = "/data/My Run/WaterProperties.dat";
    QVERIFY(OpenInTextEditor(dataFile));
    // The editor starts detached, so OpenInTextEditor can return before the script runs. The test
    // polls for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30'000);
    QFile opened(out);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll().toStdString(), dataFile);

    // Nothing that can start: reported as not started, no crash.
    EnvOverride noVisual("VISUAL", home.filePath("missing-editor").toUtf8());
    EnvOverride config("XDG_CONFIG_HOME", home.filePath("none").toUtf8());
    EnvOverride configDirs("XDG_CONFIG_DIRS", home.filePath("none").toUtf8());
    EnvOverride data("XDG_DATA_HOME", home.filePath("none").toUtf8());
    EnvOverride dataDirs("XDG_DATA_DIRS", home.filePath("none").toUtf8());
    EnvOverride path("PATH", home.filePath("none").toUtf8());
    QVERIFY(!OpenInTextEditor(dataFile));
}

// QTEST_MAIN supplies main(). The .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(WindowLayerTest)
#include "tst_window_layer.moc"
