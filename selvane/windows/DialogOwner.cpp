/*
 * Picks the active modal widget if any, else the active window, which may be null.
 */
#include "windows/DialogOwner.h"

#include <QApplication>

namespace selvane {

QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace selvane
