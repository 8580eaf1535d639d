#pragma once

class QWidget;

// A second window of the program brought to the front over the window that owns it. Under X11
// the window raises itself and stays where it centred itself. Under Wayland a window can
// neither raise nor place itself: there it is tied to its owner, so that the compositor keeps it
// above the owner and places it as it places dialogs, and it is shown anew to come to the front.
class OwnedWindow
{
public:
    static void showInFront(QWidget *window, QWidget *owner);

private:
    static bool onWayland();
    static void tie(QWidget *window, QWidget *owner);
};
