/*
 * Centres a window by lining up its centre with that of the screen's available area.
 */
#include "components/DesktopCentre.h"

#include <QScreen>
#include <QWidget>

void DesktopCentre::place(QWidget *window, const QScreen *screen, QSize outerSize)
{
    if (screen)
        window->move(topLeft(screen->availableGeometry(), outerSize));
}

QPoint DesktopCentre::topLeft(const QRect &desktop, QSize outerSize)
{
    // QRect centres round down: a 1920 x 1040 desktop has centre (959, 519), a 400 x 300 window
    // (199, 149), so the window starts at (760, 370).
    return desktop.center() - QRect(QPoint(), outerSize).center();
}
