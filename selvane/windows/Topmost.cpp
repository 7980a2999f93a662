/*
 * Sets the stay-on-top flag, then shows the window again if it was visible, since changing the
 * flag hides it.
 */
#include "windows/Topmost.h"

#include <QWidget>

namespace selvane {

void MakeTopmost(QWidget& window) {
    const bool wasVisible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (wasVisible) window.show();
}

}  // namespace selvane
