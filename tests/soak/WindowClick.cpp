/*
 * Sends the click to the top-level window's QWindow, which exists only once that window is native.
 */
#include "soak/WindowClick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void WindowClick::at(QWidget *widget, QPoint point)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      window->mapFromGlobal(widget->mapToGlobal(point)));
}
