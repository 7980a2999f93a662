#pragma once
// "Made topmost when it loads": every Selvane window stays above the other
// windows of the desktop. Call it from the window's load step, before the
// window is shown (changing window flags of a visible window hides it).

class QWidget;

namespace selvane {

void MakeTopmost(QWidget& window);

}  // namespace selvane
