#pragma once

#include <QBasicTimer>
#include <QObject>

// The one timer behind every blinking caption of the process: every interval it flips a shared
// on/off state and tells whoever listens, so that all captions blink in step. It runs only
// while something listens.
class BlinkTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int interval = 500;

    static BlinkTimer &instance();

    bool isOn() const { return m_on; }
    // Flips the state and tells the listeners; the timer calls it every interval.
    void flip();

signals:
    void flipped(bool on);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void timerEvent(QTimerEvent *event) override;

private:
    BlinkTimer() = default;

    bool isHeard() const;

    QBasicTimer m_timer;
    bool m_on = false;
};
