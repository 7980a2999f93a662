#pragma once
// Small helpers the windows share for their controls: Latin-1 text, blank
// trimming and the background colours of text boxes.

#include <QString>

#include <string>

class QLineEdit;

namespace selvane {

// The window text of a Latin-1 byte string, and back (characters outside
// Latin-1 become "?").
QString WindowText(const std::string& bytes);
std::string TextBytes(const QString& text);

// The text without its leading and trailing blanks (spaces only).
std::string TrimBlanks(const std::string& text);

// The background of a text box: the system's window-background colour (given
// when a box is enabled), its button-face colour (when disabled), or white.
enum class BoxColour { Window, ButtonFace, White };
void PaintTextBox(QLineEdit* box, BoxColour colour);

}  // namespace selvane
