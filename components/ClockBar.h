#pragma once

#include <QBasicTimer>
#include <QTime>
#include <QWidget>

#include <functional>

// A bar that shows the local time digitally as "hh:mm:ss": each character centred in a cell as
// wide as the digit "8", the row centred inside a raised outer and a lowered inner bevel. It reads
// the time every refresh interval and repaints only the cells whose character changed.
class ClockBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int refreshInterval READ refreshInterval WRITE setRefreshInterval)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QString shownText READ shownText)

public:
    using TimeSource = std::function<QTime()>;

    explicit ClockBar(QWidget *parent = nullptr);

    int refreshInterval() const { return m_interval; }
    void setRefreshInterval(int milliseconds);
    QColor textColor() const { return m_colour; }
    void setTextColor(const QColor &textColour);
    QString shownText() const { return m_shown; }

    // Where the time comes from; the local clock unless replaced.
    void setTimeSource(TimeSource source);
    // Reads the time and shows it; the timer calls it every refresh interval.
    void refresh();

    // Where the character at index sits, in widget coordinates.
    QRect cellRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QRect changedCells(const QString &before, const QString &after) const;

    TimeSource m_timeSource;
    QBasicTimer m_timer;
    QString m_shown;
    QColor m_colour{Qt::black};
    int m_interval = 450;
};
