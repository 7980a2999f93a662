// The host program's first browser with a slow window manager, on a real X
// server (Xvfb, through xvfb-run) where the test is the window manager. The
// host asks for its window to be mapped; the test holds that request a while,
// as a window manager under load does, then places the window, declares a
// frame around it and maps it. The browser on the file named on the host's
// command line must then be placed over the host where it stands, not where
// it was before the window manager placed it.

#include <xcb/xcb.h>
#include <QProcess>
#include <QTest>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// How long the stand-in window manager holds the host's window before it
// maps it, unless a browser asks to be mapped first: well within the host's
// own ceiling for its first expose (2 s).
constexpr auto HoldHost = 500ms;
// Where the host's window goes, and the frame declared around it.
constexpr QPoint HostAt(400, 300);
constexpr std::uint32_t Frame[4] = {4, 4, 24, 4};  // left, right, top, bottom

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The window manager's side of the X server: it takes over the root window's
// map and configure requests.
class StandInWindowManager {
public:
    StandInWindowManager() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~StandInWindowManager() { xcb_disconnect(connection_); }

    // False when there is no server, or another window manager has it.
    bool Start() {
        if (xcb_connection_has_error(connection_)) return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        return !Reply<xcb_generic_error_t>(xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask)));
    }

    // The next event, or null when none came by the deadline.
    Reply<xcb_generic_event_t> NextEvent(Clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return Reply<xcb_generic_event_t>(event);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= 0ms || xcb_connection_has_error(connection_)) return nullptr;
            pollfd server{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&server, 1, static_cast<int>(left.count()) + 1);
        }
    }

    // The window's WM_NAME.
    std::string Name(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, false, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (!name) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    }

    // The window that owns this one (WM_TRANSIENT_FOR), or 0.
    xcb_window_t TransientFor(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> owner(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, false, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        if (!owner || xcb_get_property_value_length(owner.get()) != sizeof(xcb_window_t)) return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get()));
    }

    // Where the window is, in its parent (here the root window).
    QPoint Position(xcb_window_t window) {
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        return geometry ? QPoint(geometry->x, geometry->y) : QPoint(-1, -1);
    }

    // Grants a configure request as asked.
    void Configure(const xcb_configure_request_event_t& request) {
        std::uint32_t values[7];
        int n = 0;
        const std::uint16_t mask = request.value_mask;
        if (mask & XCB_CONFIG_WINDOW_X) values[n++] = static_cast<std::uint32_t>(request.x);
        if (mask & XCB_CONFIG_WINDOW_Y) values[n++] = static_cast<std::uint32_t>(request.y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = request.height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = request.border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING) values[n++] = request.sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values[n++] = request.stack_mode;
        xcb_configure_window(connection_, request.window, mask, values);
        xcb_flush(connection_);
    }

    // Declares the window's frame, moves it to `at` and maps it.
    void PlaceAndMap(xcb_window_t window, QPoint at) {
        static constexpr char Extents[] = "_NET_FRAME_EXTENTS";
        Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, false, sizeof Extents - 1, Extents), nullptr));
        if (atom)
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32,
                                4, Frame);
        const std::uint32_t position[] = {static_cast<std::uint32_t>(at.x()),
                                          static_cast<std::uint32_t>(at.y())};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        Map(window);
    }

    void Map(xcb_window_t window) {
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
};

// Runs the window manager until the host's browser asks to be mapped, and
// gives where the browser is then; none when it did not come. The host's
// window is held unmapped for HoldHost, or until the browser comes first.
std::optional<QPoint> RunUntilTheBrowserIsMapped(StandInWindowManager& manager) {
    const auto deadline = Clock::now() + 30s;
    std::optional<xcb_window_t> hostWindow;
    bool hostMapped = false;
    Clock::time_point releaseAt = deadline;
    const auto mapHost = [&] {
        if (hostWindow && !hostMapped) manager.PlaceAndMap(*hostWindow, HostAt);
        hostMapped = true;
        releaseAt = deadline;  // from now on, waits for events only
    };
    while (Clock::now() < deadline) {
        const Reply<xcb_generic_event_t> event = manager.NextEvent(std::min(releaseAt, deadline));
        if (Clock::now() >= releaseAt) mapHost();
        if (!event) continue;
        const int type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_REQUEST)
            manager.Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
        if (type != XCB_MAP_REQUEST) continue;
        const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window;
        if (!hostWindow && manager.Name(window) == "Morvik host") {
            hostWindow = window;
            releaseAt = Clock::now() + HoldHost;
        } else if (hostWindow && manager.TransientFor(window) == *hostWindow) {
            // The browser, owned by the host (its caption is set later).
            const QPoint at = manager.Position(window);  // where the host asked for it
            mapHost();
            manager.Map(window);
            return at;
        } else {
            manager.Map(window);
        }
    }
    return std::nullopt;
}

}  // namespace

class FirstBrowserOverHostTest : public QObject {
    Q_OBJECT

private slots:
    void placedOverTheHostWhereTheWindowManagerPutIt() {
        StandInWindowManager manager;
        QVERIFY2(manager.Start(), "needs an X server without a window manager: run under xvfb-run");

        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.setStandardOutputFile(QProcess::nullDevice());
        host.start(QStringLiteral(MORVIK_HOST_PATH), {QStringLiteral(MORVIK_SAMPLE_RESULTS)});
        QVERIFY(host.waitForStarted());
        const std::optional<QPoint> browserAt = RunUntilTheBrowserIsMapped(manager);
        host.kill();
        host.waitForFinished();
        QVERIFY2(browserAt, "no browser window was mapped");

        // Below and to the right of the host's frame, by about a title bar
        // and the host's menu bar.
        const QPoint frame = HostAt - QPoint(static_cast<int>(Frame[0]), static_cast<int>(Frame[2]));
        const QPoint offset = *browserAt - frame;
        QVERIFY2(offset.x() > 0 && offset.x() < 100 && offset.y() > offset.x() && offset.y() < 150,
                 qPrintable(QStringLiteral("browser at (%1, %2), the host's frame at (%3, %4)")
                                .arg(browserAt->x())
                                .arg(browserAt->y())
                                .arg(frame.x())
                                .arg(frame.y())));
    }
};

QTEST_GUILESS_MAIN(FirstBrowserOverHostTest)
#include "tst_first_browser_over_host.moc"
