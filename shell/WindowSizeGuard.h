#pragma once

#include "shell/FixedBorderRule.h"

#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

// Keeps a window with a fixed border at the size it was created with in the normal state.
// Window managers that allow maximizing only resizable windows get a resizable window, and a
// size left by dragging its border is taken back once the drag has settled (FixedBorderRule
// tells which sizes are taken back). Around every size
// change, and once more when the window manager has told everything about it, it tells the
// window its outer width (the border included), so that the window can place its contents.
class WindowSizeGuard : public QObject
{
    Q_OBJECT

public:
    // How long the window manager's reports of one change may lie apart.
    static constexpr int settleMs = 150;

    // Watches window; the size it has now is its normal size.
    explicit WindowSizeGuard(QWidget *window);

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
    // The width of the window's border, left and right together.
    int frameWidth() const;

    QWidget *m_window;
    FixedBorderRule m_rule;
    QTimer m_settleTimer;
};
