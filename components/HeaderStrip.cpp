/*
 * Paints a gradient strip and keeps its visible child controls in a row. childEvent() installs the
 * strip as event filter on each added child widget, and eventFilter() then hears when one is
 * resized, shown or hidden. Both lead to placeControls(), which lays out the whole row again from
 * the left. It only moves controls, and moves are not among the events acted on, so a layout does
 * not set off another.
 */
#include "components/HeaderStrip.h"

#include <QChildEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

HeaderStrip::HeaderStrip(QWidget *parent)
    : QWidget(parent), m_start(palette().color(QPalette::Button).lighter(112)),
      m_stop(palette().color(QPalette::Button).darker(112))
{
    // paintEvent() fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int HeaderStrip::controlTop(int controlHeight) const
{
    // A control 21 high gets 2 + 12 - 10 = 4, which leaves two free pixels above and below it
    // within the row's 2 to 26.
    return rowMargin + (rowHeight - 1) / 2 - controlHeight / 2;
}

void HeaderStrip::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient face(0, 0, 0, height());
    face.setColorAt(0, m_start);
    face.setColorAt(1, m_stop);
    painter.fillRect(event->rect(), face);
    // The groove: a shadow line with a light line below it.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

void HeaderStrip::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // Checks the type flag instead of casting, because a child just added may still be running its
    // base class constructor.
    if (!event->child()->isWidgetType())
        return;
    if (event->added())
        event->child()->installEventFilter(this);
    placeControls();
}

bool HeaderStrip::eventFilter(QObject *watched, QEvent *event)
{
    // A control that changes its size or shows up is placed anew; so are those after it.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::Hide)
        placeControls();
    return QWidget::eventFilter(watched, event);
}

void HeaderStrip::placeControls()
{
    int left = firstControlLeft;
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Hidden controls take up no room, and child windows such as dialogs are not part of the
        // row.
        if (!control || control->isWindow() || control->isHidden())
            continue;
        control->move(left, controlTop(control->height()));
        left += control->width() + controlSpacing;
    }
}
