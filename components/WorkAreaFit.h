#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// How a window of a fixed design fits the work area, the part of a screen the desktop's panels
// leave free: at its design size where the work area holds it with its frame, and no larger
// than the work area where it does not (a scaled laptop screen), so that its title bar and its
// bottom edge stay in reach.
class WorkAreaFit
{
public:
    // The frame a desktop's window manager gives a window, taken before the window manager has
    // told the real one: as wide as the common ones, so that a window fitted with it fits.
    static constexpr QMargins usualFrame{4, 30, 4, 4};

    // The size of the window inside its frame.
    static QSize size(QSize design, const QRect &workArea, const QMargins &frame);
    // Where the frame of a window at frameGeometry goes to lie within workArea, moved as little
    // as may be; a frame larger than the work area keeps its top left corner in it.
    static QPoint topLeft(const QRect &frameGeometry, const QRect &workArea);
};
