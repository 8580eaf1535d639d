#pragma once

#include <QHash>
#include <QWidget>

// A client area that docks its children to its edges. Docked children are placed edge by edge:
// first those docked to the top, then the bottom, the left, the right, and last the one that
// fills the rest, each group in the order the children were created. A docked child keeps its
// extent across the edge it is docked to; children that are not docked keep their place.
class DockPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Dock { None, Top, Bottom, Left, Right, Fill };

    explicit DockPanel(QWidget *parent = nullptr);

    void setDock(QWidget *child, Dock dock);
    Dock dock(QWidget *child) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QHash<const QWidget *, Dock> m_docks;
};
