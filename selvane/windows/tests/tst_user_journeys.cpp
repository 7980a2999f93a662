// Whole user journeys through the editor: what the user types or chooses
// must come back unchanged when the property is opened again and saved again.
#include "modify_property_fixture.h"

#include <QTest>

using namespace selvane;
using namespace selvane::test;

namespace {

const std::vector<std::string> OneTemperatureBlock = {
    KeywordLine("REFERENCE_DENSITY", "1027"),
    "",
    "<beginproperty>",
    KeywordLine("NAME", "temperature"),
    KeywordLine("UNITS", "\xBA" "C"),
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
};

QTEST_MAIN(UserJourneys)
#include "tst_user_journeys.moc"
