#pragma once

#include <QRect>

class QColor;
class QPainter;
class QPalette;

// The 3-D edges of the controls: one pixel wide lines, lit along the top and left edges and in
// shadow along the bottom and right ones.
class Bevel
{
public:
    enum class Style { Raised, Lowered };

    // Draws a one pixel bevel along the edges of rect in the palette's light and dark colours
    // and returns the rect inside it.
    static QRect draw(QPainter &painter, const QRect &rect, Style style, const QPalette &palette);
    // The same with colours of the caller's choice.
    static QRect draw(QPainter &painter, const QRect &rect, const QColor &topLeft,
                      const QColor &bottomRight);
};
