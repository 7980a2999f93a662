#include "morvik-host/OnFirstExpose.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Watches the window's expose events until the action has run, then goes.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QWindow& window, std::chrono::milliseconds ceiling, std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
        QTimer::singleShot(ceiling, this, [this] { run(); });
        if (window.isExposed()) runSoon();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) runSoon();
        return false;
    }

private:
    // After the expose has been handled, so that the window is painted first.
    void runSoon() {
        QMetaObject::invokeMethod(
            this, [this] { run(); }, Qt::QueuedConnection);
    }

    void run() {
        if (!action_) return;  // ran already
        parent()->removeEventFilter(this);
        deleteLater();
        // The action may run an event loop of its own (a message box): it
        // finds the watch done.
        std::exchange(action_, nullptr)();
    }

    std::function<void()> action_;
};

}  // namespace

void RunOnFirstExpose(QWidget& window, std::chrono::milliseconds ceiling, std::function<void()> action) {
    window.winId();  // makes the native window, whose events are watched
    new FirstExposeWatch(*window.windowHandle(), ceiling, std::move(action));
}
