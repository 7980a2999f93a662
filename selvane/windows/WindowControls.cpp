/*
 * Selects options without running their handlers, and paints text-box backgrounds in colours taken
 * from the application palette.
 */
#include "windows/WindowControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

namespace selvane {

void Select(QRadioButton* option) {
    // The blocker silences only this option, so its ConnectOption handler doesn't run; the option
    // it clears still emits, and that handler ignores a deselection.
    QSignalBlocker block(option);
    option->setChecked(true);
}

void PaintTextBox(QLineEdit* box, BoxColour colour) {
    // Taken from the application palette, not the box's own, so a box painted before still gets
    // the system colour.
    const QPalette system = QApplication::palette();
    QColor background;
    switch (colour) {
        case BoxColour::Window:
            background = system.color(QPalette::Active, QPalette::Base);
            break;
        case BoxColour::ButtonFace:
            background = system.color(QPalette::Active, QPalette::Button);
            break;
        case BoxColour::White:
            background = Qt::white;
            break;
    }
    QPalette palette = box->palette();
    // Every colour group, so that a disabled box shows the colour too.
    palette.setColor(QPalette::All, QPalette::Base, background);
    box->setPalette(palette);
}

}  // namespace selvane
