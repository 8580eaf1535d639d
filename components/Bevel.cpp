#include "components/Bevel.h"

#include <QPainter>
#include <QPalette>

QRect Bevel::draw(QPainter &painter, const QRect &rect, Style style, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor &topLeft = style == Style::Raised ? light : dark;
    const QColor &bottomRight = style == Style::Raised ? dark : light;
    painter.save();
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
    return rect.adjusted(1, 1, -1, -1);
}
