// The host's wait for its window to be on the screen before it opens the file
// on its command line: the action runs once, after the window's first expose,
// or after the ceiling for a window that is never exposed.

#include "morvik-host/OnFirstExpose.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

using namespace std::chrono_literals;

class OnFirstExposeTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceOnTheScreen_data() {
        QTest::addColumn<bool>("shownBefore");  // exposed before the call
        QTest::addColumn<bool>("shownAfter");   // shown after the call
        QTest::addColumn<int>("ceilingMs");
        QTest::addColumn<bool>("exposedWhenRun");
        // A ceiling far beyond the test's wait: the expose alone runs it.
        QTest::newRow("shown after the call") << false << true << 600'000 << true;
        QTest::newRow("exposed already") << true << false << 600'000 << true;
        // As a host started minimized: never exposed, run at the ceiling.
        QTest::newRow("never shown") << false << false << 300 << false;
    }

    void runsOnceOnTheScreen() {
        QFETCH(bool, shownBefore);
        QFETCH(bool, shownAfter);
        QFETCH(int, ceilingMs);
        QFETCH(bool, exposedWhenRun);
        QWidget window;
        if (shownBefore) {
            window.show();
            QTRY_VERIFY(window.windowHandle()->isExposed());
        }
        int runs = 0;
        bool exposed = false;
        QElapsedTimer clock;
        clock.start();
        RunOnFirstExpose(window, std::chrono::milliseconds(ceilingMs), [&] {
            ++runs;
            exposed = window.windowHandle()->isExposed();
        });
        QCOMPARE(runs, 0);  // from the event loop, not within the call
        if (shownAfter) window.show();
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10'000);
        QCOMPARE(exposed, exposedWhenRun);
        if (!exposedWhenRun) QVERIFY(clock.elapsed() >= ceilingMs);

        // Later exposes do not run it again.
        window.hide();
        window.show();
        QTRY_VERIFY(window.windowHandle()->isExposed());
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // A window gone before its ceiling takes its action with it: nothing runs
    // on a window that is no more.
    void nothingRunsOnceTheWindowIsGone() {
        constexpr auto ceiling = 100ms;
        int runs = 0;
        auto* window = new QWidget;
        RunOnFirstExpose(*window, ceiling, [&] { ++runs; });
        delete window;
        // Timers of one kind and interval fire in the order they were started.
        bool ceilingPassed = false;
        QTimer::singleShot(ceiling, [&] { ceilingPassed = true; });
        QTRY_VERIFY(ceilingPassed);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(OnFirstExposeTest)
#include "tst_on_first_expose.moc"
