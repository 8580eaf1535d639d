#include "shell/WindowSizeGuard.h"

#include "components/WorkAreaFit.h"

#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
bool isNormal(Qt::WindowStates states)
{
    return !(states & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}
} // namespace

WindowSizeGuard::WindowSizeGuard(QWidget *window, QSize designSize)
    : QObject(window), m_window(window), m_designSize(designSize), m_rule(window->size())
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &WindowSizeGuard::settle);
    window->installEventFilter(this);
}

bool WindowSizeGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_placing = true;
        m_settleTimer.start();
    }
    if (event->type() == QEvent::WindowStateChange) {
        // The window manager's reports come spontaneously; the program's own asks do not.
        if (!event->spontaneous())
            m_rule.programAsked(m_window->windowState());
        m_placing = m_placing || isNormal(m_window->windowState());
        m_settleTimer.start();
    }
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        m_rule.sizeGiven(size, m_window->windowState());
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
    const Qt::WindowStates states = m_window->windowState();
    if (isNormal(states))
        fitToWorkArea();
    if (m_rule.takesBack(m_window->size(), states)) {
        m_window->resize(m_rule.normalSize());
        m_placing = true;
        return;
    }
    // A size of the window manager's choice (maximized, reported late) is no normal geometry.
    if (m_placing && isNormal(states) && m_window->size() == m_rule.normalSize() &&
        m_window->isVisible()) {
        m_placing = false;
        keepWithinWorkArea();
    }
    // The window manager may report the new width of the border only after the new size.
    tellSize(m_window->size());
}

void WindowSizeGuard::fitToWorkArea()
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle || !m_window->screen())
        return;
    // Until the window manager has told the frame, the usual one stands for it.
    const QMargins told = handle->frameMargins();
    const QMargins frame = told.isNull() ? WorkAreaFit::usualFrame : told;
    m_rule.setNormalSize(
        WorkAreaFit::size(m_designSize, m_window->screen()->availableGeometry(), frame));
}

void WindowSizeGuard::keepWithinWorkArea()
{
    if (!m_window->screen())
        return;
    const QRect frame = m_window->frameGeometry();
    const QPoint inside = WorkAreaFit::topLeft(frame, m_window->screen()->availableGeometry());
    if (inside != frame.topLeft())
        m_window->move(inside);
}

int WindowSizeGuard::frameWidth() const
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle)
        return 0;
    const QMargins frame = handle->frameMargins();
    return frame.left() + frame.right();
}
