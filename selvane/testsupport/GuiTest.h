#pragma once
// Helpers for Qt Test GUI tests of Selvane's windows (offscreen platform):
// finding controls by objectName, clicking list entries as a user would,
// answering a modal window that opens later, screenshots, and a data file in
// a private temporary folder whose bytes can be checked after every action.

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace selvane::test {

// The control of the given objectName; a missing control ends the test run,
// since the window's form is then wrong.
template <class T>
T* Control(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               name);
    return control;
}

// Mouse actions on the entry of a list view, at the entry's centre.
inline QPoint EntryCentre(QAbstractItemView& view, int row) {
    return view.visualRect(view.model()->index(row, 0)).center();
}
inline void ClickEntry(QAbstractItemView& view, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view.viewport(), button, {}, EntryCentre(view, row));
}
inline void PressEntry(QAbstractItemView& view, int row, Qt::MouseButton button) {
    QTest::mousePress(view.viewport(), button, {}, EntryCentre(view, row));
}
inline void DoubleClickEntry(QAbstractItemView& view, int row) {
    const QPoint at = EntryCentre(view, row);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

// Runs the action on the next modal dialog that becomes active (other than
// the one active now), e.g. to check and close a window that a button opens
// with exec(). Call it before the click that opens the window. The action
// must close the dialog (accept(), reject() or a click on its buttons).
// Gives up after timeoutMs; *handled tells whether the action ran.
inline std::shared_ptr<bool> WhenModalShows(std::function<void(QDialog&)> action, int timeoutMs = 30'000) {
    auto handled = std::make_shared<bool>(false);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != before.data() && dialog->isVisible()) {
            *handled = true;
            action(*dialog);
            return;
        }
        if (clock->elapsed() < timeoutMs) QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
    return handled;
}

// Saves a picture of the widget to screens/NAME.png beside the test program,
// in the build tree, and returns its path.
inline QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screens";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    widget.grab().save(path);
    return path;
}

// A data file in a private temporary folder.
class DataFileFixture {
public:
    explicit DataFileFixture(const QString& fileName = "WaterProperties.dat")
        : path_(dir_.filePath(fileName)) {}

    // The path as the data-file core holds it (file-system bytes).
    std::string path() const { return QFile::encodeName(path_).toStdString(); }
    QString qpath() const { return path_; }
    QString folder() const { return dir_.path(); }

    void write(const QByteArray& bytes) const {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path_));
    }
    QByteArray read() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists() const { return QFile::exists(path_); }

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace selvane::test
