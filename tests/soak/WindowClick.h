#pragma once

#include <QPoint>

class QWidget;

// A click of the mouse as the window system delivers it: to the window under it, which a modal
// dialog keeps from taking it, as it keeps a reader's clicks.
class WindowClick
{
public:
    // At point in widget's coordinates. Runs the waiting events, as a click delivered does.
    static void at(QWidget *widget, QPoint point);
};
