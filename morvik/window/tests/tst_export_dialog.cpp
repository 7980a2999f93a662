// "Export..." on the selected data set, through the tree window and its menu:
// the export dialog's controls, messages and refusals, and the text export
// file compared line by line with files written out here.

#include "FileSizeLimit.h"
#include "base/RunTimeUnits.h"
#include "base/UnitsManager.h"
#include "hdf/tests/support/ResultsFiles.h"
#include "morvik.h"
#include "window/PopupCommands.h"
#include "window/TextExport.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/ModalDialogs.h"
#include "window/tests/support/SaveFileRecorder.h"
#include "window/tests/support/TestHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace morvik;
using morvik::test::BrowserDriver;
using morvik::test::FixtureResults;
using morvik::test::MessageRecorder;
using morvik::test::OnNextModalDialog;
using morvik::test::SaveFileRecorder;
using tavro::test::FileSizeLimit;

namespace {

template <class Control>
Control* Find(QDialog* dialog, int id) {
    return dialog->findChild<Control*>(QStringLiteral("id%1").arg(id));
}

// Clicks a check box or radio button on its box, where a user clicks.
void ClickBox(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The dialog as it opened.
struct Opened {
    QWidget* owner = nullptr;
    bool modal = false;
    QString title;
    bool ascii = false, sliceEnabled = false, sliceChecked = false, layerEnabled = false;
    QString layer, name;
    bool nameHasFocus = false;  // the user types the file name first
};

// One use of the dialog: what it showed, whether it stayed open after OK.
struct ExportRun {
    bool opened = false;
    Opened shown;
    bool stayedOpen = false;
};

// What the user does before pressing OK.
struct UserInput {
    QString name;
    bool excel = false;
    bool slice = false;
    std::optional<QString> layer = std::nullopt;  // typed into the layer edit when given
};

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A keyword line as written: keyword in 24 columns, ":", a blank, the value.
std::string KeywordLine(const std::string& keyword, const std::string& value) {
    std::string line = keyword;
    line.resize(24, ' ');
    return line + ": " + value;
}

bool NoUnitLeft() {
    std::int32_t unit = 0, status = 0;
    UnitsManager(unit, 1, &status);
    return unit == 8;
}

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string file;
    std::int32_t refOne = 0, refTwo = 0, refThree = 0, refShorts = 0;

    std::string path(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Selects the data set (unless told not to), chooses "Export...", fills
    // the dialog as `input` says and presses OK; a dialog still open
    // afterwards is cancelled.
    ExportRun Export(QWidget* window, const QStringList& item, const UserInput& input, bool select = true) {
        ExportRun run;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            Opened& shown = run.shown;
            shown.owner = dialog->parentWidget();
            shown.modal = dialog->isModal();
            shown.title = dialog->windowTitle();
            shown.ascii = Find<QRadioButton>(dialog, 1000)->isChecked();
            shown.sliceEnabled = Find<QCheckBox>(dialog, 1019)->isEnabled();
            shown.sliceChecked = Find<QCheckBox>(dialog, 1019)->isChecked();
            shown.layerEnabled = Find<QLineEdit>(dialog, 1020)->isEnabled();
            shown.layer = Find<QLineEdit>(dialog, 1020)->text();
            shown.name = Find<QLineEdit>(dialog, 1023)->text();
            shown.nameHasFocus = dialog->focusWidget() == Find<QLineEdit>(dialog, 1023);

            QTest::keyClicks(Find<QLineEdit>(dialog, 1023), input.name);
            if (input.excel) ClickBox(Find<QRadioButton>(dialog, 1001));
            if (input.slice) ClickBox(Find<QCheckBox>(dialog, 1019));
            if (input.layer) {
                Find<QLineEdit>(dialog, 1020)->clear();
                QTest::keyClicks(Find<QLineEdit>(dialog, 1020), *input.layer);
            }
            QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
            run.stayedOpen = dialog->isVisible();
            if (run.stayedOpen) QTest::mouseClick(Find<QPushButton>(dialog, 2), Qt::LeftButton);
        });
        if (select && !BrowserDriver::Click(window, item)) return run;
        if (!BrowserDriver::ChooseCommand(window, item, CommandId::Export)) return run;
        run.opened = *handled;
        return run;
    }

    std::vector<std::string> Header(std::int32_t ref, const std::string& name, int rank) const {
        return {KeywordLine("FILE_NAME", file), KeywordLine("ITEM_NAME", name),
                KeywordLine("REF_NUM", std::to_string(ref)), KeywordLine("RANK", std::to_string(rank))};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        file = path("results.hdf");
        FixtureResults f(file);
        const auto group = f.AddGroup("Fields");
        refOne = f.AddFloatDataSet("one", {5}, {0.5, -1.25, 3e-5, 12345678, 7}, group);
        // Stored [a][b] = 10 (a + 1) + (b + 1): the file lists 4 then 3, so
        // Dims is (3, 4).
        std::vector<double> two;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 3; ++b) two.push_back(10 * (a + 1) + (b + 1));
        refTwo = f.AddFloatDataSet("two", {4, 3}, two, group);
        // Stored [a][b][c] = 10000 a + 100 b + c: Dims (5, 10, 20).
        std::vector<double> three;
        for (int a = 0; a < 20; ++a)
            for (int b = 0; b < 10; ++b)
                for (int c = 0; c < 5; ++c) three.push_back(10000 * a + 100 * b + c);
        refThree = f.AddFloatDataSet("three", {20, 10, 5}, three, group);
        refShorts = f.AddDataSet("shorts", DFNT_INT16, {3}, {-2, 0, 300}, group);
        f.AddGroup("last lone group");
    }

    void exportsOneAndTwoDimensions_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected");  // after the four header lines
        QTest::newRow("1D") << "one"
                            << QStringList{KeywordLine("SIZE_I", "5").c_str(),
                                           "<BeginData>",
                                           " 0.5",
                                           " -1.25",
                                           " 3.0E-05",
                                           " 1.2345678E+07",
                                           " 7.0",
                                           "<EndData>"};
        // A(i, j), i = 1..3 outer, j = 1..4 inner; A(i, j) is stored [j - 1][i - 1].
        QTest::newRow("2D, 3 x 4") << "two"
                                   << QStringList{KeywordLine("SIZE_I", "3").c_str(),
                                                  KeywordLine("SIZE_J", "4").c_str(),
                                                  "<BeginData>",
                                                  " 11.0",
                                                  " 21.0",
                                                  " 31.0",
                                                  " 41.0",
                                                  " 12.0",
                                                  " 22.0",
                                                  " 32.0",
                                                  " 42.0",
                                                  " 13.0",
                                                  " 23.0",
                                                  " 33.0",
                                                  " 43.0",
                                                  "<EndData>"};
        // A data set of another number type exports its values converted.
        QTest::newRow("1D of int16") << "shorts" << QStringList{KeywordLine("SIZE_I", "3").c_str(),
                                                                "<BeginData>",
                                                                " -2.0",
                                                                " 0.0",
                                                                " 300.0",
                                                                "<EndData>"};
    }

    void exportsOneAndTwoDimensions() {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const std::string exported = path(item.toStdString() + ".dat");
        const ExportRun run = Export(window, {"Fields", item}, {QString::fromStdString(exported)});
        QVERIFY(run.opened);
        QVERIFY(!run.stayedOpen);
        QCOMPARE(run.shown.owner, window);
        QVERIFY(run.shown.modal);
        QCOMPARE(run.shown.title, QStringLiteral("Export HDF Data Set"));
        QVERIFY(run.shown.ascii);
        QVERIFY(!run.shown.sliceEnabled);
        QVERIFY(!run.shown.layerEnabled);
        QCOMPARE(run.shown.name, QString());
        QVERIFY(run.shown.nameHasFocus);

        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file was exported with success"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Information);

        const std::int32_t ref = item == "one" ? refOne : item == "two" ? refTwo : refShorts;
        std::vector<std::string> lines = Header(ref, item.toStdString(), item == "two" ? 2 : 1);
        for (const QString& line : expected) lines.push_back(line.toStdString());
        QCOMPARE(Lines(exported), lines);
        QVERIFY(NoUnitLeft());
    }

    void exportsThreeDimensions_data() {
        QTest::addColumn<bool>("slice");
        QTest::newRow("whole") << false;
        QTest::newRow("slice, layer 2") << true;
    }

    void exportsThreeDimensions() {
        QFETCH(bool, slice);
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const std::string exported = path(slice ? "slice.dat" : "three.dat");
        UserInput input{QString::fromStdString(exported)};
        if (slice) input.slice = true, input.layer = QStringLiteral("2");
        const ExportRun run = Export(window, {"Fields", "three"}, input);
        QVERIFY(run.opened);
        QVERIFY(!run.stayedOpen);
        QVERIFY(run.shown.sliceEnabled);
        QVERIFY(!run.shown.sliceChecked);
        QVERIFY(!run.shown.layerEnabled);
        QCOMPARE(run.shown.layer, QStringLiteral("5"));
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file was exported with success"));

        std::vector<std::string> lines = Header(refThree, "three", 3);
        lines.push_back(KeywordLine("SIZE_I", "10"));
        lines.push_back(KeywordLine("SIZE_J", "20"));
        lines.push_back(KeywordLine("SIZE_K", slice ? "1" : "5"));
        if (slice) lines.push_back(KeywordLine("LAYER", "2"));
        lines.push_back("<BeginData>");
        // A(i, j, k) = stored [j - 1][i - 1][k - 1]; i outer, j, k inner.
        for (int i = 1; i <= 10; ++i)
            for (int j = 1; j <= 20; ++j)
                for (int k = slice ? 2 : 1; k <= (slice ? 2 : 5); ++k)
                    lines.push_back(" " + std::to_string(10000 * (j - 1) + 100 * (i - 1) + (k - 1)) + ".0");
        lines.push_back("<EndData>");
        QCOMPARE(lines.size(), std::size_t(slice ? 200 + 10 : 1000 + 9));
        QCOMPARE(Lines(exported), lines);
    }

    void sliceCheckBoxEnablesTheLayer() {
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        QStringList seen;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            auto* check = Find<QCheckBox>(dialog, 1019);
            auto* layer = Find<QLineEdit>(dialog, 1020);
            ClickBox(check);
            seen << QString::number(layer->isEnabled());
            ClickBox(check);
            seen << QString::number(layer->isEnabled());
            dialog->reject();
        });
        QVERIFY(BrowserDriver::Click(window, {"Fields", "three"}));
        QVERIFY(BrowserDriver::ChooseCommand(window, {"Fields", "three"}, CommandId::Export));
        QVERIFY(*handled);
        QCOMPARE(seen, (QStringList{"1", "0"}));
    }

    void refusalsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<QString>("layer");  // with "Slice" checked unless empty
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        const int exclamation = int(MessageIcon::Exclamation);
        QTest::newRow("no name") << "one"
                                 << "" << false << ""
                                 << "No Filename given"
                                 << "Error" << exclamation;
        QTest::newRow("blank name") << "one"
                                    << "   " << false << ""
                                    << "No Filename given"
                                    << "Error" << exclamation;
        QTest::newRow("Excel") << "one"
                               << "x.xls" << true << ""
                               << "Export to EXCEL not yet implementented"
                               << "Information" << int(MessageIcon::Information);
        // Layers outside 1..Dims(1) = 1..5.
        for (const char* layer : {"0", "6", "4294967296"})
            QTest::newRow(qPrintable(QStringLiteral("layer %1").arg(layer)))
                << "three"
                << "x.dat" << false << layer << "The layer must be a number from 1 to 5."
                << "Error" << exclamation;
        QTest::newRow("layer erased") << "three"
                                      << "x.dat" << false << "\b"
                                      << "The layer must be a number from 1 to 5."
                                      << "Error" << exclamation;
    }

    void refusalsKeepTheDialogOpen() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(bool, excel);
        QFETCH(QString, layer);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        UserInput input{name.isEmpty() ? name : QString::fromStdString(path(name.toStdString()))};
        if (name.trimmed().isEmpty()) input.name = name;
        input.excel = excel;
        if (!layer.isEmpty()) input.slice = true, input.layer = layer == "\b" ? QString() : layer;
        const ExportRun run = Export(window, {"Fields", item}, input);
        QVERIFY(run.opened);
        QVERIFY(run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text, text);
        QCOMPARE(boxes.boxes[0].caption, caption);
        QCOMPARE(int(boxes.boxes[0].icon), icon);
        QVERIFY(!QFile::exists(QString::fromStdString(path("x.dat"))));
        QVERIFY(!QFile::exists(QString::fromStdString(path("x.xls"))));
    }

    void overwriteQuestion() {
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const std::string exported = path("existing.dat");
        std::ofstream(exported) << "keep me\n";

        // No: nothing written, the dialog stays.
        boxes.answerNext(false);
        ExportRun run = Export(window, {"Fields", "one"}, {QString::fromStdString(exported)});
        QVERIFY(run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(boxes.boxes[0].question);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file already exists.\nOverwrite?"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Confirmation"));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Exclamation);
        QCOMPARE(Lines(exported), std::vector<std::string>{"keep me"});

        // Yes: replaced from its start.
        boxes.boxes.clear();
        boxes.answerNext(true);
        run = Export(window, {"Fields", "one"}, {QString::fromStdString(exported)});
        QVERIFY(!run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(2));
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("The data file was exported with success"));
        QCOMPARE(Lines(exported).front(), KeywordLine("FILE_NAME", file));
        QCOMPARE(Lines(exported).size(), std::size_t(12));
    }

    void theHDFFileItselfIsRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("its own name") << "name";
        QTest::newRow("another path to it") << "path";
        QTest::newRow("a link to it") << "symlink";
        QTest::newRow("a hard link to it") << "hardlink";
    }

    void theHDFFileItselfIsRefused() {
        // Overwriting the results file with one data set's text would lose
        // the results: the name is refused before the overwrite question.
        QFETCH(QString, how);
        const QString results = QString::fromStdString(file);
        QString target = results;
        if (how == "path") {
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
            target = QStringLiteral("%1/sub/../results.hdf").arg(dir.path());
        } else if (how == "symlink") {
            target = QString::fromStdString(path("link.hdf"));
            QVERIFY(QFile::link(results, target));
        } else if (how == "hardlink") {
            target = QString::fromStdString(path("hard.hdf"));
            QVERIFY(::link(file.c_str(), target.toLocal8Bit().constData()) == 0);
        }
        QFile in(results);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        in.close();

        MessageRecorder boxes;
        boxes.answerNext(true);  // were the question asked, Yes would overwrite
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const ExportRun run = Export(window, {"Fields", "two"}, {target});
        if (how == "symlink" || how == "hardlink") QFile::remove(target);
        QVERIFY(run.opened);
        QVERIFY(run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(!boxes.boxes[0].question);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file is the HDF file being browsed.\n"
                                                     "Exporting to it would replace the HDF file: "
                                                     "choose another name."));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Exclamation);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(in.readAll() == before);
        QVERIFY(NoUnitLeft());
    }

    void browse() {
        MessageRecorder boxes;
        SaveFileRecorder saves;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const QString chosen = QString::fromStdString(path("chosen.dat"));
        saves.chooseNext(chosen);
        saves.cancelNext();
        saves.chooseNext(QString::fromStdString(path("sheet.xls")));
        QStringList edits;
        QDialog* owner = nullptr;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            owner = dialog;
            auto* edit = Find<QLineEdit>(dialog, 1023);
            auto* browse = Find<QPushButton>(dialog, 3);
            QTest::mouseClick(browse, Qt::LeftButton);
            edits << edit->text();
            // Cancel leaves the edit as it was.
            QTest::mouseClick(browse, Qt::LeftButton);
            edits << edit->text();
            ClickBox(Find<QRadioButton>(dialog, 1001));
            QTest::mouseClick(browse, Qt::LeftButton);
            edits << edit->text();
            dialog->reject();
        });
        QVERIFY(BrowserDriver::Click(window, {"Fields", "one"}));
        QVERIFY(BrowserDriver::ChooseCommand(window, {"Fields", "one"}, CommandId::Export));
        QVERIFY(*handled);
        QCOMPARE(edits, (QStringList{chosen, chosen, QString::fromStdString(path("sheet.xls"))}));

        QCOMPARE(saves.requests.size(), std::size_t(3));
        const SaveFileRequest& ascii = saves.requests[0].request;
        QCOMPARE(saves.requests[0].owner, owner);
        QCOMPARE(ascii.title, QStringLiteral("Export HDF Data Set As..."));
        const std::vector<std::pair<QString, QString>> filters = {
            {"ASCII Data File", "*.dat"}, {"Excel Sheet", "*.xls"}, {"All Files", "*.*"}};
        QVERIFY(ascii.filters == filters);
        QCOMPARE(ascii.presetName, QStringLiteral("HDFDataSet.dat"));
        QCOMPARE(ascii.defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(saves.requests[2].request.presetName, QStringLiteral("HDFDataSet.xls"));
        QCOMPARE(saves.requests[2].request.defaultSuffix, QStringLiteral("xls"));
        QVERIFY(boxes.boxes.empty());

        // The file-name edit starts empty at the next opening.
        const ExportRun next = Export(window, {"Fields", "one"}, {});
        QCOMPARE(next.shown.name, QString());
    }

    void allFilesFilterKeepsTheName() {
        // Qt's own save-file dialog, the user going through its filters: the
        // preset name stays a real name, and the export writes that file.
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const QString folder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QStringList filters, names;
        const auto handled = OnNextModalDialog([&](QDialog* dialog) {
            OnNextModalDialog(
                [&](QDialog* save) {
                    auto* combo = save->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (combo && name) {
                        for (int i = 0; i < combo->count(); ++i) filters << combo->itemText(i);
                        names << name->text();
                        // "All Files", "Excel Sheet", "All Files", "ASCII Data File".
                        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_End, Qt::Key_Home}) {
                            QTest::keyClick(combo, key);
                            names << name->text();
                        }
                    }
                    save->accept();
                },
                dialog);
            QTest::mouseClick(Find<QPushButton>(dialog, 3), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        const bool chosen = BrowserDriver::Click(window, {"Fields", "one"}) &&
                            BrowserDriver::ChooseCommand(window, {"Fields", "one"}, CommandId::Export);
        QDir::setCurrent(folder);
        QVERIFY(chosen && *handled);
        QCOMPARE(filters.size(), 3);
        QVERIFY2(filters[2].startsWith(QStringLiteral("All Files (")), qPrintable(filters[2]));
        QCOMPARE(names, (QStringList{"HDFDataSet.dat", "HDFDataSet.dat", "HDFDataSet.xls", "HDFDataSet.xls",
                                     "HDFDataSet.dat"}));
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The data file was exported with success"));
        QCOMPARE(Lines(path("HDFDataSet.dat")).size(), std::size_t(12));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("HDFDataSet*")}, QDir::Files),
                 QStringList{"HDFDataSet.dat"});
    }

    void eachWindowExportsItsOwnDataSet() {
        // Two browsers on two files, as a host that called the entry point
        // twice has them, a data set selected in each: each window's export
        // names its own file and data set, whichever was selected last.
        const std::string other = path("other.hdf");
        std::int32_t refLevel = 0;
        {
            FixtureResults f(other);
            refLevel = f.AddFloatDataSet("level", {3}, {1.5, 2.5, 3.5}, f.AddGroup("Levels"));
            f.AddGroup("last lone group");
        }
        const std::vector<std::string> otherLines = {KeywordLine("FILE_NAME", other),
                                                     KeywordLine("ITEM_NAME", "level"),
                                                     KeywordLine("REF_NUM", std::to_string(refLevel)),
                                                     KeywordLine("RANK", "1"),
                                                     KeywordLine("SIZE_I", "3"),
                                                     "<BeginData>",
                                                     " 1.5",
                                                     " 2.5",
                                                     " 3.5",
                                                     "<EndData>"};
        MessageRecorder boxes;
        BrowserDriver browser;
        QPointer<QWidget> first = browser.open(file);
        QWidget* second = browser.open(other);
        QVERIFY(first && second);
        QVERIFY(BrowserDriver::Click(first, {"Fields", "one"}));
        QVERIFY(BrowserDriver::Click(second, {"Levels", "level"}));

        const std::string fromFirst = path("from-first.dat");
        QVERIFY(!Export(first, {"Fields", "one"}, {QString::fromStdString(fromFirst)}, false).stayedOpen);
        std::vector<std::string> lines = Lines(fromFirst);
        QCOMPARE(lines.size(), std::size_t(12));
        lines.resize(4);
        QCOMPARE(lines, Header(refOne, "one", 1));

        const std::string fromSecond = path("from-second.dat");
        QVERIFY(!Export(second, {"Levels", "level"}, {QString::fromStdString(fromSecond)}, false).stayedOpen);
        QCOMPARE(Lines(fromSecond), otherLines);

        // Closed and let go by its host, the first window leaves the second
        // working.
        first->close();
        delete first;
        const std::string again = path("again.dat");
        QVERIFY(!Export(second, {"Levels", "level"}, {QString::fromStdString(again)}, false).stayedOpen);
        QCOMPARE(Lines(again), otherLines);
        QCOMPARE(boxes.boxes.size(), std::size_t(3));
        for (const auto& box : boxes.boxes)
            QCOMPARE(box.text, QStringLiteral("The data file was exported with success"));
    }

    void longExportNameIsTakenWhole() {
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const std::string exported = path(std::string(200, 'n') + ".dat");
        QVERIFY(exported.size() > 200);
        std::ofstream(exported) << "old\n";
        boxes.answerNext(true);
        const ExportRun run = Export(window, {"Fields", "one"}, {QString::fromStdString(exported)});
        QVERIFY(!run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(2));
        QVERIFY(boxes.boxes[0].question);  // asked about the whole name, which exists
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("The data file was exported with success"));
        QCOMPARE(Lines(exported).size(), std::size_t(12));
        QVERIFY(!QFile::exists(QString::fromStdString(exported.substr(0, 128))));
    }

    void exportFileThatCannotBeWritten_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("file grows past the size limit") << "limit";
    }

    void exportFileThatCannotBeWritten() {
        QFETCH(QString, where);
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        const std::string exported = where == "missing" ? path("no such folder/x.dat") : path("limited.dat");
        ExportRun run;
        {
            std::optional<FileSizeLimit> limit;
            if (where == "limit") limit.emplace(4096);  // the 1000 values need more
            run = Export(window, {"Fields", "three"}, {QString::fromStdString(exported)});
        }
        QVERIFY(!run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Failure to export data file\n\n")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Information"));
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));  // nothing half-written
        QVERIFY(NoUnitLeft());
    }

    void hdfFileThatCannotBeRead() {
        MessageRecorder boxes;
        BrowserDriver browser;
        QWidget* window = browser.open(file);
        QVERIFY(window);
        // The file changes under the browser: the selected data set is gone.
        const std::string original = path("results.hdf.bak");
        QVERIFY(QFile::copy(QString::fromStdString(file), QString::fromStdString(original)));
        {
            FixtureResults other(file);
            other.AddFloatDataSet("other", {2}, {1, 2}, other.AddGroup("Other"));
        }
        const std::string exported = path("unread.dat");
        const ExportRun run = Export(window, {"Fields", "two"}, {QString::fromStdString(exported)});
        QFile::remove(QString::fromStdString(file));
        QVERIFY(QFile::rename(QString::fromStdString(original), QString::fromStdString(file)));

        QVERIFY(run.opened);
        QVERIFY(!run.stayedOpen);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));  // the failure box only
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Critical);
        QVERIFY(boxes.boxes[0].text.contains(QString::fromStdString(file)));
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));
        QVERIFY(NoUnitLeft());
    }

    void exportDataSetDirectly() {
        // What the dialog cannot ask for: a layer outside 1..Dims(1), and a
        // rank without values.
        MessageRecorder boxes;
        T_HDFItem item{};
        std::memset(&item, ' ', sizeof item);
        item.RefNum = refThree;
        item.Tag = TagDataSet;
        item.Rank = 3;
        item.Dims[0] = 5, item.Dims[1] = 10, item.Dims[2] = 20;
        const std::string exported = path("direct.dat");
        for (std::int32_t layer : {0, 6, -1}) {
            std::int32_t status = -5;
            ExportDataSet(item, file, exported, LogicalTrue, layer, status);
            QCOMPARE(status, ExportStatus::LayerOutOfRange);
            QVERIFY(!QFile::exists(QString::fromStdString(exported)));
        }
        // The HDF file itself as the export file: refused, nothing read or written.
        {
            const auto sizeBefore = QFileInfo(QString::fromStdString(file)).size();
            std::int32_t status = -5;
            std::string failure;
            ExportDataSet(item, file, file + "   ", LogicalFalse, 0, status, nullptr, &failure);
            QCOMPARE(status, ExportStatus::IsTheHDFFile);
            QVERIFY(!failure.empty());
            QCOMPARE(QFileInfo(QString::fromStdString(file)).size(), sizeBefore);
            QVERIFY(boxes.boxes.empty());
        }

        // The layer is not looked at without a slice.
        std::int32_t status = -5;
        ExportDataSet(item, file, exported, LogicalFalse, 99, status);
        QCOMPARE(status, ExportStatus::Exported);
        QCOMPARE(Lines(exported).size(), std::size_t(1009));

        // One layer more than the file stores: the stored field, and 0 past it.
        item.Dims[0] = 6;
        ExportDataSet(item, file, exported, LogicalFalse, 0, status);
        QCOMPARE(status, ExportStatus::Exported);
        const std::vector<std::string> padded = Lines(exported);
        QCOMPARE(padded.size(), std::size_t(1200 + 9));
        QCOMPARE(padded[7], std::string("<BeginData>"));
        for (int i = 1, n = 8; i <= 10; ++i)
            for (int j = 1; j <= 20; ++j)
                for (int k = 1; k <= 6; ++k, ++n)
                    QCOMPARE(padded[static_cast<std::size_t>(n)],
                             k == 6 ? std::string(" 0.0")
                                    : " " + std::to_string(10000 * (j - 1) + 100 * (i - 1) + (k - 1)) + ".0");
        item.Dims[0] = 5;

        item.Rank = 4;
        ExportDataSet(item, file, exported, LogicalFalse, 0, status);
        QCOMPARE(status, ExportStatus::Exported);
        QCOMPARE(Lines(exported),
                 (std::vector<std::string>{
                     KeywordLine("FILE_NAME", file), KeywordLine("ITEM_NAME", "No data"),
                     KeywordLine("REF_NUM", std::to_string(refThree)), KeywordLine("RANK", "4")}));

        // A file name longer than the record's 128 characters: read and named
        // in the header whole.
        const std::string deepFolder = path(std::string(60, 'd')) + "/" + std::string(60, 'e');
        QVERIFY(QDir().mkpath(QString::fromStdString(deepFolder)));
        const std::string deepFile = deepFolder + "/results.hdf";
        QVERIFY(deepFile.size() > 128);
        QVERIFY(QFile::copy(QString::fromStdString(file), QString::fromStdString(deepFile)));
        ExportDataSet(item, deepFile, exported, LogicalFalse, 0, status);
        QCOMPARE(status, ExportStatus::Exported);
        QCOMPARE(Lines(exported).front(), KeywordLine("FILE_NAME", deepFile));

        // Extents the file does not hold: the reader's stop, the failure box,
        // no file.
        QFile::remove(QString::fromStdString(exported));
        item.Rank = 2;
        item.Dims[0] = 4, item.Dims[1] = 4;
        item.RefNum = refTwo;
        ExportDataSet(item, file, exported, LogicalFalse, 0, status);
        QCOMPARE(status, ExportStatus::ReadFailed);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));

        // Extents beyond any memory: refused before anything is read, in the
        // file failure box that says so.
        boxes.boxes.clear();
        item.Rank = 3;
        item.Dims[0] = item.Dims[1] = item.Dims[2] = 2000000000;
        ExportDataSet(item, file, exported, LogicalFalse, 0, status);
        QCOMPARE(status, ExportStatus::ReadFailed);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].icon, MessageIcon::Critical);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Can't read the HDF file \"%1\":\n\nThere is not enough memory "
                                "to read it: it declares more values than any memory holds.")
                     .arg(QString::fromStdString(file)));
        QVERIFY(!QFile::exists(QString::fromStdString(exported)));
        QVERIFY(NoUnitLeft());
    }

    void convertCString() {
        const std::string blanks(128, ' ');
        QCOMPARE(ConvertCString(std::string_view("name\0rest", 9)), "name" + std::string(124, ' '));
        QCOMPARE(ConvertCString(std::string_view("\0", 1)), blanks);
        QCOMPARE(ConvertCString("no terminator"), blanks);
        const std::string longName(200, 'x');
        QCOMPARE(ConvertCString(longName + '\0'), longName);
    }
};

QTEST_MAIN(ExportDialogTest)
#include "tst_export_dialog.moc"
