#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Waits for a condition while the event loop runs on. QTest::qWaitFor and QTest::qWait of Qt 6.4
// sleep between single passes of the event loop, which starves the web engine: every request a
// page makes of the program then waits for the next pass. Here the loop runs without sleeping
// and the condition is looked at every few milliseconds.
class Wait
{
public:
    // How long a test's window may take to show: when many tests start at once, each with a
    // display and a window manager of its own, far longer than Qt's five seconds.
    static constexpr int windowTimeoutMs = 30000;

    template <typename Condition> static bool until(Condition condition, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
            // What was let go while the loop ran goes now, as the test's own loop would see it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
};
