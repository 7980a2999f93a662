#pragma once
// What the property editor's tests share: a data file in a temporary folder,
// the message and file-dialog recorders, the editor opened on a property, and
// the user's actions on its controls (found by objectName).

#include "FileDialogRecorder.h"
#include "GuiTest.h"
#include "MessageRecorder.h"
#include "datafile/DataFile.h"
#include "datafile/PropertyRecords.h"
#include "windows/frmModifyProperty.h"
#include "windows/frmProperties.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Shows the lines of a failed comparison.
namespace QTest {
template <>
inline char* toString(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n    [" + line + "]";
    return qstrdup(all.c_str());
}
}  // namespace QTest

namespace selvane::test {

// A keyword line as the program writes it: keyword padded to 25, ": ", value.
inline std::string KeywordLine(const std::string& keyword, const std::string& value) {
    std::string line = keyword;
    line.resize(25, ' ');
    return line + ": " + value;
}

// A small block that leaves out the advection-diffusion parameters.
inline std::vector<std::string> Block(const std::string& name, std::vector<std::string> extra = {}) {
    std::vector<std::string> lines = {"<beginproperty>", KeywordLine("NAME", name),
                                      KeywordLine("ADVECTION_DIFFUSION", "0")};
    lines.insert(lines.end(), extra.begin(), extra.end());
    lines.push_back("<endproperty>");
    return lines;
}

// Keyword lines from "KEYWORD=value" entries (the value may be empty).
inline std::vector<std::string> KeywordLines(const QStringList& entries) {
    std::vector<std::string> lines;
    for (const QString& entry : entries) {
        const int at = entry.indexOf('=');
        lines.push_back(KeywordLine(entry.left(at).toStdString(), entry.mid(at + 1).toStdString()));
    }
    return lines;
}

inline bool StartsWithKeyword(const std::string& line, const std::string& keyword) {
    return line == keyword || line.rfind(keyword + " ", 0) == 0;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

template <class Control>
Control* Find(QWidget* window, const char* name) {
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// The user's actions.
inline void ShowTab(QWidget* window, const char* caption) {
    auto* tabs = Find<QTabBar>(window, "TabStrip");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String(caption))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
}

// Clicks a check box or option on its indicator, a button in its middle.
inline void Click(QWidget* window, const char* name) {
    auto* button = Find<QAbstractButton>(window, name);
    const QPoint at =
        qobject_cast<QPushButton*>(button) ? button->rect().center() : QPoint(7, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Replaces the text of a box by typing.
inline void Type(QWidget* window, const char* name, const QString& text) {
    auto* box = Find<QLineEdit>(window, name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types into boxes from "box=text" entries ("box=" empties the box).
inline void TypeEach(QWidget* window, const QStringList& entries) {
    for (const QString& entry : entries) {
        const int at = entry.indexOf('=');
        Type(window, entry.left(at).toLatin1().constData(), entry.mid(at + 1));
    }
}

inline QString Text(QWidget* window, const char* name) { return Find<QLineEdit>(window, name)->text(); }

// Chooses an entry from the units list with the mouse.
inline void ChooseUnits(QWidget* window, const QString& units) {
    auto* combo = Find<QComboBox>(window, "ComboUnits");
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex index = view->model()->index(combo->findText(units), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

inline bool Checked(QWidget* window, const char* name) {
    return Find<QAbstractButton>(window, name)->isChecked();
}

// Enabled for the user: the control and every frame around it.
inline bool Usable(QWidget* window, const char* name) { return Find<QWidget>(window, name)->isEnabled(); }

inline QColor Background(QWidget* window, const char* name) {
    return Find<QLineEdit>(window, name)->palette().color(QPalette::Base);
}
inline QColor WindowColour() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
inline QColor ButtonFaceColour() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

class EditorFixture {
public:
    // Writes the data file (LF line ends) and makes it the program's file.
    explicit EditorFixture(const std::vector<std::string>& lines) : EditorFixture(JoinLines(lines)) {}
    explicit EditorFixture(const std::string& bytes) {
        path = dir.filePath(QStringLiteral("WaterProperties.dat")).toStdString();
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        ModuleDataHandler_ResetImage();
        ModuleProperty_Reset();
        ModuleProperty_SetDataFilePath(path);
    }

    // Opens the editor on a property as the user does, through the main
    // window: the name is taken from its list (added from the catalogue when
    // the file has no block of it yet), then "Edit..." opens the editor
    // modally and drive runs on it. When drive leaves it open it is closed
    // with Cancel. Then afterwards runs on the main window.
    void edit(const std::string& name, const std::function<void(frmModifyProperty&)>& drive,
              const std::function<void(frmProperties&)>& afterwards = {}) {
        frmProperties main;
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto* list = Find<QListWidget>(&main, "listProperties");
        const QString entry = QString::fromLatin1(name);
        if (list->findItems(entry, Qt::MatchExactly).isEmpty()) {
            auto* combo = Find<QComboBox>(&main, "ComboListProperties");
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(combo->lineEdit(), entry);
            Click(&main, "cmdAdd");
        }
        const auto found = list->findItems(entry, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());

        const std::size_t messagesBefore = messages.messages.size();
        const auto opened = WhenModalShows([&](QDialog& dialog) {
            auto* window = qobject_cast<frmModifyProperty*>(&dialog);
            if (!window) {
                dialog.reject();
                QFAIL("Edit... opened no property editor");
            }
            const auto shown = messages.texts();
            loadMessages.assign(shown.begin() + static_cast<std::ptrdiff_t>(messagesBefore), shown.end());
            loadDialogs = dialogs.titles();
            drive(*window);
            if (window->isVisible()) Find<QPushButton>(window, "cmdCancel")->click();
        });
        Click(&main, "cmdModify");
        QVERIFY(*opened);
        if (afterwards) afterwards(main);
        main.reject();
    }

    std::string bytes() const {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    // The lines of the (last) block of that name in the file.
    std::vector<std::string> block(const std::string& name) const {
        std::vector<std::string> lines, current, found;
        std::string all = bytes();
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        bool inside = false;
        for (const auto& line : lines) {
            if (line.find("<beginproperty>") != std::string::npos) inside = true, current.clear();
            if (inside) current.push_back(line);
            if (inside && line.find("<endproperty>") != std::string::npos) {
                inside = false;
                for (const auto& l : current)
                    if (l == KeywordLine("NAME", name)) found = current;
            }
        }
        return found;
    }

    // The lines of a block from the first line of keyword `from` up to, not
    // including, the first line of keyword `to` (or a tag such as
    // "<endproperty>").
    std::vector<std::string> section(const std::string& name, const std::string& from,
                                     const std::string& to) const {
        std::vector<std::string> out;
        bool inside = false;
        for (const auto& line : block(name)) {
            if (StartsWithKeyword(line, from)) inside = true;
            if (StartsWithKeyword(line, to)) break;
            if (inside) out.push_back(line);
        }
        return out;
    }

    QTemporaryDir dir;
    std::string path;
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    std::vector<std::string> loadMessages;  // shown while the editor loaded
    std::vector<std::string> loadDialogs;   // file dialogs opened while it loaded
};

}  // namespace selvane::test
