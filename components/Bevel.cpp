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
    // Filled, not stroked: a pen's line on a scaled screen straddles the pixel edge and shows
    // thinner along the top and left, a filled pixel is as wide as on an unscaled one.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    return rect.adjusted(1, 1, -1, -1);
}
