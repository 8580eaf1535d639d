#pragma once

#include <QSize>

// Which sizes a window with a fixed border takes back. In the normal state it keeps its normal
// size and no other, with one exception: the size the window manager gives it for a state the
// program asked for (maximized, full screen). Window managers report such a state apart from the
// new size, sometimes much later and after a report of the normal state; until then the window
// would look like one whose border was dragged.
class FixedBorderRule
{
public:
    explicit FixedBorderRule(QSize normalSize);

    // The program asked the window for states.
    void programAsked(Qt::WindowStates states);
    // The window has got size, from the program or from the window manager, in states as the
    // window has them then. The window manager may give the size of a state in steps (the frame
    // first, then the rest), each of which counts while the state holds.
    void sizeGiven(QSize size, Qt::WindowStates states);
    // Whether a window in states at size is to be given its normal size back.
    bool takesBack(QSize size, Qt::WindowStates states) const;
    QSize normalSize() const { return m_normalSize; }
    // The normal size changes with the room the screen gives the window.
    void setNormalSize(QSize size) { m_normalSize = size; }

private:
    QSize m_normalSize;
    // The program asked for a state that needs a size of the window manager's choice, and the
    // window has not got one yet.
    bool m_awaitingAskedSize = false;
    QSize m_askedSize;
};
