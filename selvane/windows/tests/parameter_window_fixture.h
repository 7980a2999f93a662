#pragma once
// What the tests of the global windows and the parameter dialogs share: the
// data file written from lines, the user's actions on controls found by
// objectName, and the check that no caption is cut off.

#include "GuiTest.h"
#include "datafile/DataFile.h"
#include "datafile/PropertyRecords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <string>

namespace selvane::test {

// A keyword line as the program writes it: keyword padded to 25, ": ", value.
inline QByteArray KeywordLine(const char* keyword, const char* value) {
    QByteArray line(keyword);
    return line.leftJustified(25, ' ') + ": " + value;
}

// A valid property block with the given inner lines after its NAME line.
inline QByteArray Block(const char* name, std::initializer_list<QByteArray> lines = {}) {
    QByteArray text = "<beginproperty>\n" + KeywordLine("NAME", name) + "\n";
    for (const QByteArray& line : lines) text += line + "\n";
    return text + "<endproperty>\n";
}

// The file as the global-keyword rewrite leaves it: the global lines, an
// empty line, then each block followed by an empty line.
inline QByteArray GlobalFile(std::initializer_list<QByteArray> globals,
                             std::initializer_list<QByteArray> blocks) {
    QByteArray text;
    for (const QByteArray& line : globals) text += line + "\n";
    text += "\n";
    for (const QByteArray& block : blocks) text += block + "\n";
    return text;
}

// A fresh program state on the given file: the data-file path set, the
// records and the image emptied.
inline void StartOn(const DataFileFixture& file, const QByteArray& bytes) {
    ModuleProperty_Reset();
    ModuleDataHandler_ResetImage();
    file.write(bytes);
    ModuleProperty_SetDataFilePath(file.path());
}

// Clicks a check box or option on its indicator, a push button in its middle.
inline void Click(const QWidget& window, const char* name) {
    auto* button = Control<QAbstractButton>(window, name);
    const QPoint at =
        qobject_cast<QPushButton*>(button) ? button->rect().center() : QPoint(7, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Replaces the text of a box by typing (an empty text clears it).
inline void Type(const QWidget& window, const char* name, const QString& text) {
    auto* box = Control<QLineEdit>(window, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline QString Text(const QWidget& window, const char* name) {
    return Control<QLineEdit>(window, name)->text();
}
inline bool Checked(const QWidget& window, const char* name) {
    return Control<QAbstractButton>(window, name)->isChecked();
}
inline bool Enabled(const QWidget& window, const char* name) {
    return Control<QWidget>(window, name)->isEnabled();
}

// A text box shows the window-background colour when enabled and the
// button-face colour when disabled.
inline bool ColouredForItsState(const QWidget& window, const char* name) {
    const auto* box = Control<QLineEdit>(window, name);
    const QPalette system = QApplication::palette();
    const QColor expected =
        system.color(QPalette::Active, box->isEnabled() ? QPalette::Base : QPalette::Button);
    return box->palette().color(QPalette::Base) == expected;
}

// The names of the captioned controls whose caption does not fit them.
inline QStringList ClippedCaptions(const QWidget& window) {
    QStringList clipped;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->width() < label->minimumSizeHint().width())
            clipped << label->objectName();
    // A push button's size hint holds a minimum width of the style; its
    // caption needs only the text and a small margin.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        if (!button->text().isEmpty() && button->width() < needed) clipped << button->objectName();
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        if (frame->width() < frame->fontMetrics().horizontalAdvance(frame->title()) + 16)
            clipped << frame->objectName();
    return clipped;
}

}  // namespace selvane::test
