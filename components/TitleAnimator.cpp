/*
 * Steps a window's caption through the texts m_cycle yields, one per timer tick. Delay and enabled
 * state meet in restartTimer(), while the title and the blink count go to m_cycle and leave the
 * timer alone.
 */
#include "components/TitleAnimator.h"

#include "components/WindowCaption.h"

#include <QTimerEvent>
#include <QWidget>

// The owner is also the parent, so the animator is deleted with it. window() is asked only here,
// so the owner should already sit in its top-level window.
TitleAnimator::TitleAnimator(QWidget *owner) : QObject(owner), m_window(owner->window()) {}

void TitleAnimator::setTitle(const QString &title)
{
    m_cycle.setTitle(title);
}

void TitleAnimator::setDelay(int milliseconds)
{
    if (milliseconds == m_stepInterval)
        return;
    m_stepInterval = milliseconds;
    restartTimer();
}

void TitleAnimator::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restartTimer();
}

void TitleAnimator::setBlink(int count)
{
    m_cycle.setBlinkCount(count);
}

void TitleAnimator::step()
{
    const QString next = m_cycle.step();
    // Two steps in a row with the same text (the full title, the empty caption) cost nothing.
    if (next != WindowCaption::of(m_window))
        WindowCaption::set(m_window, next);
}

void TitleAnimator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        step();
    else
        QObject::timerEvent(event);
}

void TitleAnimator::restartTimer()
{
    // A delay of zero or less stops the steps even while enabled; a delay set while disabled is
    // kept for later.
    if (m_enabled && m_stepInterval > 0)
        m_timer.start(m_stepInterval, Qt::CoarseTimer, this);
    else
        m_timer.stop();
}
