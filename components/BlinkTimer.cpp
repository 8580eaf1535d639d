#include "components/BlinkTimer.h"

#include "components/RaisedLabel.h"

#include <QTimerEvent>

BlinkTimer &BlinkTimer::instance()
{
    static BlinkTimer timer;
    return timer;
}

void BlinkTimer::attach(RaisedLabel *label)
{
    if (labels.contains(label))
        return;
    labels.append(label);
    if (!timer.isActive())
        timer.start(interval, Qt::CoarseTimer, this);
}

void BlinkTimer::detach(RaisedLabel *label)
{
    labels.removeAll(label);
    if (labels.isEmpty())
        timer.stop();
}

void BlinkTimer::flip()
{
    on = !on;
    for (RaisedLabel *label : std::as_const(labels))
        label->setBlinkOn(on);
}

void BlinkTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timer.timerId())
        flip();
    else
        QObject::timerEvent(event);
}
