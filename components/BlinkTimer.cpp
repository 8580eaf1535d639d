#include "components/BlinkTimer.h"

#include <QMetaMethod>
#include <QTimerEvent>

BlinkTimer &BlinkTimer::instance()
{
    static BlinkTimer timer;
    return timer;
}

void BlinkTimer::flip()
{
    m_on = !m_on;
    emit flipped(m_on);
}

void BlinkTimer::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&BlinkTimer::flipped) && !m_timer.isActive())
        m_timer.start(interval, Qt::CoarseTimer, this);
}

void BlinkTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // The last listener has gone since the step before: nothing blinks any more.
    if (!isHeard()) {
        m_timer.stop();
        return;
    }
    flip();
}

bool BlinkTimer::isHeard() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&BlinkTimer::flipped));
}
