#pragma once

class QWidget;

// The close button on a window's title bar, pressed: the test asks the window manager to close
// the window, as its button does (_NET_CLOSE_WINDOW), and the window manager asks the program.
class CloseButton
{
public:
    static void press(QWidget *window);
};
