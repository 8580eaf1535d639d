#pragma once

#include <QString>

class QWidget;

// Sets the caption of a top-level window so that an empty caption is empty on screen too.
// Qt fills an empty title with the application's name before it hands it to the X11 window
// manager; this writes the window's name properties itself in that case.
class WindowCaption
{
public:
    static void set(QWidget *window, const QString &caption);
    // Writes an empty name into the native window, if the window exists natively on X11.
    static void clearNativeName(QWidget *window);
};
