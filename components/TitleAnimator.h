#pragma once

#include "components/TitleCycle.h"

#include <QBasicTimer>
#include <QObject>

class QWidget;

// Types and erases a title in the caption of the window that owns it, one character per step,
// for as long as it is enabled (see TitleCycle). It keeps running while the window is hidden
// or minimized.
class TitleAnimator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(int delay READ delay WRITE setDelay)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int blink READ blink WRITE setBlink)

public:
    // Animates the caption of owner's window; owner also owns the animator.
    explicit TitleAnimator(QWidget *owner);

    QString title() const { return m_cycle.title(); }
    void setTitle(const QString &title);
    int delay() const { return m_stepInterval; }
    void setDelay(int milliseconds);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    int blink() const { return m_cycle.blinkCount(); }
    void setBlink(int count);

    // One step of the animation; the timer calls it every delay milliseconds.
    void step();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void restartTimer();

    QWidget *m_window;
    TitleCycle m_cycle;
    QBasicTimer m_timer;
    int m_stepInterval = 100;
    bool m_enabled = false;
};
