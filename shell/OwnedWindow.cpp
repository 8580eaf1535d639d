#include "shell/OwnedWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void OwnedWindow::showInFront(QWidget *window, QWidget *owner)
{
    if (onWayland()) {
        tie(window, owner);
        // A window that is shown anew is put on top; the owner may have been shown anew in the
        // meantime and taken the top, together with the tie.
        window->hide();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool OwnedWindow::onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void OwnedWindow::tie(QWidget *window, QWidget *owner)
{
    // The native windows must exist before one can be tied to the other.
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}
