#pragma once

#include "shell/FixedBorderRule.h"

#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

// Keeps a window with a fixed border at its design size in the normal state, or as near to it as
// the screen's work area allows with the window's frame (WorkAreaFit): a window that opens or is
// restored never lies larger than the work area or outside it. Window managers that allow
// maximizing only resizable windows get a resizable window, and a size left by dragging its
// border is taken back once the drag has settled (FixedBorderRule tells which sizes are taken
// back). Around every size change, and once more when the window manager has told everything
// about it, it tells the window its outer width (the border included), so that the window can
// place its contents.
class WindowSizeGuard : public QObject
{
    Q_OBJECT

public:
    // How long the window manager's reports of one change may lie apart.
    static constexpr int settleMs = 150;

    // Watches window, whose size now is its design size as far as the screen holds it.
    WindowSizeGuard(QWidget *window, QSize designSize);

signals:
    // Before the contents follow a new size; outerWidth includes the window's border.
    void sizeChanging(int outerWidth, int height);
    // After them.
    void sizeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellSize(QSize size);
    void settle();
    // The normal size the screen now gives room for, with the frame the window has.
    void fitToWorkArea();
    // Moves the window, at its normal size, into the work area where it lies outside.
    void keepWithinWorkArea();
    // The width of the window's border, left and right together.
    int frameWidth() const;

    QWidget *m_window;
    QSize m_designSize;
    FixedBorderRule m_rule;
    QTimer m_settleTimer;
    // The window has been shown or restored and is to be placed within the work area once
    // settled.
    bool m_placing = false;
};
