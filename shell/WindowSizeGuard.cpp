#include "shell/WindowSizeGuard.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

WindowSizeGuard::WindowSizeGuard(QWidget *window)
    : QObject(window), m_window(window), m_normalSize(window->size())
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &WindowSizeGuard::settle);
    window->installEventFilter(this);
}

bool WindowSizeGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_settleTimer.start();
    if (event->type() == QEvent::Resize) {
        tellSize(static_cast<QResizeEvent *>(event)->size());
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
    if (inNormalState() && m_window->size() != m_normalSize) {
        m_window->resize(m_normalSize);
        return;
    }
    // The window manager may report the new width of the border only after the new size.
    tellSize(m_window->size());
}

bool WindowSizeGuard::inNormalState() const
{
    return !(m_window->windowState() &
             (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

int WindowSizeGuard::frameWidth() const
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle)
        return 0;
    const QMargins frame = handle->frameMargins();
    return frame.left() + frame.right();
}
