#pragma once

#include <QDeadlineTimer>
#include <QTest>

// Waits for a condition while the event loop runs on. QTest::qWaitFor of Qt 6.4 sleeps between
// single passes of the event loop, which starves the web engine: a page then takes seconds to
// load instead of a fraction of one.
class Wait
{
public:
    template <typename Condition> static bool until(Condition condition, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(10);
        }
        return true;
    }
};
