#pragma once
// The background colours of the windows' text boxes. (Latin-1 text of the
// controls: datafile/Latin1Text.h; blank trimming: datafile/KeywordLine.h.)

class QLineEdit;

namespace selvane {

// The background of a text box: the system's window-background colour (given
// when a box is enabled), its button-face colour (when disabled), or white.
enum class BoxColour { Window, ButtonFace, White };
void PaintTextBox(QLineEdit* box, BoxColour colour);

}  // namespace selvane
