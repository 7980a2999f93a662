#pragma once
// Driving the browser's modal dialogs from a test: the test arms a handler
// for the next modal dialog, then runs the command that opens it; the handler
// runs inside the dialog's own event loop and is expected to close it.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace morvik::test {

// Calls handle(dialog) once a modal dialog other than `except` is shown,
// looking every few milliseconds for at most about thirty seconds (time
// enough on a loaded machine). Returns a flag that turns true when the
// handler has run.
inline std::shared_ptr<bool> OnNextModalDialog(std::function<void(QDialog*)> handle,
                                               QWidget* except = nullptr) {
    auto handled = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, handled, except, handle = std::move(handle)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != except && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *handled = true;
            handle(dialog);
        } else if (++*tries > 3000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return handled;
}

}  // namespace morvik::test
