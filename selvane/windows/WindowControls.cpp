#include "windows/WindowControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace selvane {

QString WindowText(const std::string& bytes) { return QString::fromLatin1(bytes); }

std::string TextBytes(const QString& text) { return text.toLatin1().toStdString(); }

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void PaintTextBox(QLineEdit* box, BoxColour colour) {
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
