// The first browser's place on a real X server (Xvfb, through xvfb-run). A
// window manager places and moves a host's window after Qt has shown it, and
// Qt learns of that only when its event loop runs again: a host that opens
// the browser before then (a file named on its command line) still has the
// position it asked for. The test moves the host itself, behind Qt's back,
// and gives it the frame a window manager declares.

#include "morvik.h"
#include "window/tests/support/BrowserDriver.h"
#include "window/tests/support/FixtureFile.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <string>

using morvik::test::BrowserDriver;
using morvik::test::FixtureFile;

namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Moves the window's client area to `at` and declares a frame around it
// (left, right, top, bottom), as a window manager does; returns once the
// server has done both.
void MoveBehindQtsBack(const QWidget& window, QPoint at, const std::uint32_t (&frame)[4]) {
    xcb_connection_t* connection = Connection();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    static constexpr char Name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof Name - 1, Name), nullptr);
    QVERIFY(atom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, XCB_ATOM_CARDINAL, 32, 4, frame);
    std::free(atom);
    const std::uint32_t position[] = {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    std::free(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
}

}  // namespace

class FirstBrowserPlacementTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string file;

    QWidget* Open(QWidget* host) {
        const std::string title = "Host";
        return Morvik(&host, &host, file.data(), static_cast<std::int32_t>(file.size()), title.data(),
                      static_cast<std::int32_t>(title.size()), title.data(), 0);
    }

private slots:
    void initTestCase() {
        QVERIFY2(Connection(), "needs the xcb platform on an X server: run under xvfb-run");
        QVERIFY(dir.isValid());
        file = dir.filePath(QStringLiteral("results.hdf")).toStdString();
        FixtureFile f(file);
        f.addDataSet("d", {3}, f.addGroup("G"));
        f.addGroup("last lone group");
    }

    void placedFromWhereTheHostsFrameIsNow() {
        QMainWindow host;
        QVERIFY(BrowserDriver::ShowMainWindow(host, QPoint(40, 30)));

        // Where the first browser goes from a host that stays where Qt put it.
        QWidget* first = Open(&host);
        QVERIFY(first);
        const QPoint offset = first->pos() - host.pos();
        QVERIFY(offset.x() > 0 && offset.y() > offset.x());  // one step, and below the menu bar
        first->close();

        const std::uint32_t frame[4] = {4, 4, 24, 4};
        MoveBehindQtsBack(host, QPoint(504, 424), frame);
        QCOMPARE(host.pos(), QPoint(40, 30));  // Qt has not heard of it yet
        QWidget* moved = Open(&host);
        QVERIFY(moved);
        QCOMPARE(moved->pos(), QPoint(500, 400) + offset);
    }
};

QTEST_MAIN(FirstBrowserPlacementTest)
#include "tst_first_browser_placement.moc"
