/*
 * Builds the behaviour shared by every dialog: a fixed size, Enter routed to the focused push
 * button, and push buttons widened when their captions don't fit. SetUpWindow calls FixWindowSize
 * and PrepareWindow right after setupUi, so the single event filter reaches only the buttons the
 * form has created by then. WidenCutButtons works on the geometry the form gave and only ever
 * grows the window.
 */
#include "windows/WindowSetup.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace selvane {
namespace {

// Enter and Return press the focused button.
class EnterPressesButton final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Only an enabled push button under this filter is clicked; otherwise the key
                // passes on unchanged.
                if (auto* button = qobject_cast<QPushButton*>(watched); button && button->isEnabled()) {
                    button->click();
                    // Returning true consumes the key, so no other handler also sees it.
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void FixWindowSize(QDialog& window) {
    // A layout with a fixed constraint follows its size hint; a window placed by hand keeps its
    // current size.
    if (QLayout* layout = window.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    else window.setFixedSize(window.size());
}

void PrepareWindow(QDialog& window) {
    // Parented to the window, so it is deleted with it; one filter serves every button.
    auto* filter = new EnterPressesButton(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // With no default or auto-default button, Enter has no other button the dialog could
        // press.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(filter);
    }
}

void WidenCutButtons(QDialog& window) {
    auto rightmost = [&window] {
        int right = 0;
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            right = std::max(right, child->geometry().right() + 1);
        return right;
    };
    // Measured before any widening so the form's right margin can be kept: width 400 and rightmost
    // edge 380 give a margin of 20.
    const int margin = window.width() - rightmost();
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const int needed = button->sizeHint().width();
        if (needed > button->width()) button->resize(needed, button->height());
    }
    // The window only ever grows, and a negative margin counts as 0.
    const int width = std::max(window.width(), rightmost() + std::max(margin, 0));
    if (width != window.width()) window.setFixedSize(width, window.height());
}

}  // namespace selvane
