#include "shell/WindowSizeGuard.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

WindowSizeGuard::WindowSizeGuard(QWidget *window)
    : QObject(window), m_window(window), m_rule(window->size())
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &WindowSizeGuard::settle);
    window->installEventFilter(this);
}

bool WindowSizeGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The window manager's reports come spontaneously; the program's own asks do not.
        if (!event->spontaneous())
            m_rule.programAsked(m_window->windowState());
        m_settleTimer.start();
    }
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        m_rule.sizeGiven(size);
        tellSize(size);
        // The window manager tells the new size and the new state separately; judge the size
        // only once both have arrived.
        if (m_window->isVisible())
            m_settleTimer.start();
    }
    return QObject::eventFilter(watched, event);
}

void WindowSizeGuard::tellSize(QSize size)
{
    emit sizeChanging(size.width() + frameWidth(), size.height());
    emit sizeChanged();
}

void WindowSizeGuard::settle()
{
    if (m_rule.takesBack(m_window->size(), m_window->windowState())) {
        m_window->resize(m_rule.normalSize());
        return;
    }
    // The window manager may report the new width of the border only after the new size.
    tellSize(m_window->size());
}

int WindowSizeGuard::frameWidth() const
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle)
        return 0;
    const QMargins frame = handle->frameMargins();
    return frame.left() + frame.right();
}
