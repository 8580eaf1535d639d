#include "components/ClockBar.h"

#include "components/Bevel.h"
#include "components/ClockText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

ClockBar::ClockBar(QWidget *parent)
    : QWidget(parent), m_timeSource([] { return QTime::currentTime(); }),
      m_shown(ClockText::of(m_timeSource()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.start(m_interval, Qt::CoarseTimer, this);
}

void ClockBar::setRefreshInterval(int milliseconds)
{
    if (milliseconds == m_interval || milliseconds <= 0)
        return;
    m_interval = milliseconds;
    m_timer.start(m_interval, Qt::CoarseTimer, this);
}

void ClockBar::setTextColor(const QColor &textColour)
{
    if (textColour == m_colour)
        return;
    m_colour = textColour;
    update();
}

void ClockBar::setTimeSource(TimeSource source)
{
    m_timeSource = std::move(source);
    refresh();
}

void ClockBar::refresh()
{
    const QString next = ClockText::of(m_timeSource());
    if (next == m_shown)
        return;
    const QRect changed = changedCells(m_shown, next);
    m_shown = next;
    update(changed);
}

QRect ClockBar::cellRect(int index) const
{
    const QFontMetrics metrics(font());
    const int cellWidth = metrics.horizontalAdvance(QLatin1Char('8'));
    const int cellHeight = metrics.height();
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const int rowLeft = inside.left() + (inside.width() - cellWidth * ClockText::length) / 2;
    const int rowTop = inside.top() + (inside.height() - cellHeight) / 2;
    return {rowLeft + index * cellWidth, rowTop, cellWidth, cellHeight};
}

void ClockBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Button));
    const QRect inner = Bevel::draw(painter, rect(), Bevel::Style::Raised, palette());
    Bevel::draw(painter, inner, Bevel::Style::Lowered, palette());
    painter.setFont(font());
    painter.setPen(m_colour);
    for (int i = 0; i < m_shown.size(); ++i) {
        const QRect cell = cellRect(i);
        if (event->rect().intersects(cell))
            painter.drawText(cell, Qt::AlignCenter, m_shown.at(i));
    }
}

void ClockBar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        refresh();
    else
        QWidget::timerEvent(event);
}

QRect ClockBar::changedCells(const QString &before, const QString &after) const
{
    QRect changed;
    for (int i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before.at(i) != after.at(i))
            changed |= cellRect(i);
    }
    return changed;
}
