#pragma once

#include <QRect>

class QPainter;
class QPalette;

// The 3-D edges of the controls: one pixel wide lines in the palette's light and shadow colours.
class Bevel
{
public:
    enum class Style { Raised, Lowered };

    // Draws a one pixel bevel along the edges of rect and returns the rect inside it.
    static QRect draw(QPainter &painter, const QRect &rect, Style style, const QPalette &palette);
};
