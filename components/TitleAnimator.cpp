#include "components/TitleAnimator.h"

#include "components/WindowCaption.h"

#include <QTimerEvent>
#include <QWidget>

TitleAnimator::TitleAnimator(QWidget *owner) : QObject(owner), window(owner->window()) {}

void TitleAnimator::setTitle(const QString &title)
{
    cycle.setTitle(title);
}

void TitleAnimator::setDelay(int milliseconds)
{
    if (milliseconds == stepInterval)
        return;
    stepInterval = milliseconds;
    restartTimer();
}

void TitleAnimator::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    restartTimer();
}

void TitleAnimator::setBlink(int count)
{
    cycle.setBlinkCount(count);
}

void TitleAnimator::step()
{
    const QString next = cycle.step();
    // Two steps in a row with the same text (the full title, the empty caption) cost nothing.
    if (next != WindowCaption::of(window))
        WindowCaption::set(window, next);
}

void TitleAnimator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timer.timerId())
        step();
    else
        QObject::timerEvent(event);
}

void TitleAnimator::restartTimer()
{
    if (enabled && stepInterval > 0)
        timer.start(stepInterval, Qt::CoarseTimer, this);
    else
        timer.stop();
}
