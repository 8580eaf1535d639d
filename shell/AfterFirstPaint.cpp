#include "shell/AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstPaint::run(QWidget *window, std::function<void()> action)
{
    new AfterFirstPaint(window, std::move(action));
}

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> action)
    : QObject(window), m_window(window), m_action(std::move(action))
{
    // The window's children may cover it whole, so that it gets no paint event of its own: any
    // paint inside it counts.
    qApp->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    qApp->removeEventFilter(this);
    // The window puts the painted picture on the screen before the event loop comes back.
    QTimer::singleShot(0, this, [this] {
        m_action();
        deleteLater();
    });
    return false;
}
