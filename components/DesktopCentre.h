#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Places a top-level window in the middle of a screen's desktop, the area the panels of the
// desktop leave free.
class DesktopCentre
{
public:
    // Moves window so that a window of outerSize lies centred there; nothing without a screen.
    static void place(QWidget *window, const QScreen *screen, QSize outerSize);
    // Where a window of outerSize starts when centred on desktop; an odd pixel left over goes
    // to the right and the bottom.
    static QPoint topLeft(const QRect &desktop, QSize outerSize);
};
