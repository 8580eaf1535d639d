#include "components/Bevel.h"

#include <QPainter>
#include <QPalette>

QRect Bevel::draw(QPainter &painter, const QRect &rect, Style style, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    return style == Style::Raised ? draw(painter, rect, light, dark)
                                  : draw(painter, rect, dark, light);
}

QRect Bevel::draw(QPainter &painter, const QRect &rect, const QColor &topLeft,
                  const QColor &bottomRight)
{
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
