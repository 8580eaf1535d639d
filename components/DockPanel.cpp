/*
 * Lays out docked children by cutting strips off a shrinking free rectangle. setDock() and
 * resizeEvent() both end in arrange(), which makes one pass per dock value and gives each matching
 * child its strip before the next child is placed. The extents are not stored here but read from
 * the children's own geometry, so every layout builds on the sizes they have at that moment.
 */
#include "components/DockPanel.h"

DockPanel::DockPanel(QWidget *parent) : QWidget(parent) {}

void DockPanel::setDock(QWidget *child, Dock dock)
{
    // Docking a child again places it anew, with the extent it has now.
    m_docks.insert(child, dock);
    arrange();
}

DockPanel::Dock DockPanel::dock(QWidget *child) const
{
    return m_docks.value(child, Dock::None);
}

void DockPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void DockPanel::arrange()
{
    QRect free = rect();
    for (Dock pass : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Fill}) {
        for (QObject *object : children()) {
            auto *child = qobject_cast<QWidget *>(object);
            // A child never given to setDock() looks up as None, which no pass visits, so its
            // geometry is left alone.
            if (!child || m_docks.value(child, Dock::None) != pass)
                continue;
            switch (pass) {
            case Dock::Top:
                child->setGeometry(free.left(), free.top(), free.width(), child->height());
                // The height is read back after setGeometry(), since the child's minimum or
                // maximum size may have changed what was asked for.
                free.setTop(free.top() + child->height());
                break;
            case Dock::Bottom:
                // QRect::bottom() is the last row inside, hence the + 1: with free rows 0 to 99, a
                // child 20 high starts at 99 + 1 - 20 = 80 and free then ends at row 79.
                child->setGeometry(free.left(), free.bottom() + 1 - child->height(), free.width(),
                                   child->height());
                free.setBottom(free.bottom() - child->height());
                break;
            case Dock::Left:
                child->setGeometry(free.left(), free.top(), child->width(), free.height());
                free.setLeft(free.left() + child->width());
                break;
            case Dock::Right:
                child->setGeometry(free.right() + 1 - child->width(), free.top(), child->width(),
                                   free.height());
                free.setRight(free.right() - child->width());
                break;
            case Dock::Fill:
                // Nothing is cut off here, so several filling children share the same rectangle.
                child->setGeometry(free);
                break;
            case Dock::None:
                break;
            }
        }
    }
}
