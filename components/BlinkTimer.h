#pragma once

#include <QBasicTimer>
#include <QList>
#include <QObject>

class RaisedLabel;

// The one timer behind every blinking caption of the process: every interval it flips a shared
// on/off state and tells each blinking caption. It runs only while some caption blinks.
class BlinkTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int interval = 500;

    static BlinkTimer &instance();

    bool isOn() const { return on; }
    void attach(RaisedLabel *label);
    void detach(RaisedLabel *label);
    // Flips the state and tells every caption; the timer calls it every interval.
    void flip();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    BlinkTimer() = default;

    QList<RaisedLabel *> labels;
    QBasicTimer timer;
    bool on = false;
};
