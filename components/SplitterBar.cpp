/*
 * Paints a coloured strip with a vertical bar and a two-line border, straight from its fields.
 * Each setter ignores an unchanged value and otherwise stores it and asks for a repaint. barRect()
 * alone decides where the bar lies, both for painting and for the partial repaint when its colour
 * changes.
 */
#include "components/SplitterBar.h"

#include "components/Bevel.h"

#include <QPainter>

SplitterBar::SplitterBar(QWidget *parent)
    : QWidget(parent), m_bodyColour(palette().color(QPalette::Button)),
      m_barColour(palette().color(QPalette::Button))
{}

void SplitterBar::setColor(const QColor &color)
{
    if (m_bodyColour == color)
        return;
    m_bodyColour = color;
    update();
}

void SplitterBar::setBarColor(const QColor &color)
{
    if (m_barColour == color)
        return;
    m_barColour = color;
    // A new colour leaves the bar where it is, so its own area is enough.
    update(barRect());
}

void SplitterBar::setBorder(Border border)
{
    if (m_border == border)
        return;
    m_border = border;
    update();
}

void SplitterBar::setBarPosition(int newPosition)
{
    if (m_barPosition == newPosition)
        return;
    m_barPosition = newPosition;
    // The bar leaves one place and appears in another, so the whole strip is repainted, not just
    // the new barRect().
    update();
}

void SplitterBar::setBarWidth(int newWidth)
{
    if (m_barWidth == newWidth)
        return;
    m_barWidth = newWidth;
    update();
}

QRect SplitterBar::barRect() const
{
    // The position counts from inside the border: with position 0 and width 4, a strip 100 high
    // has its bar at (2, 2), 4 wide and 96 high.
    return QRect(borderWidth + m_barPosition, borderWidth, m_barWidth, height() - 2 * borderWidth);
}

void SplitterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bodyColour);
    painter.fillRect(barRect(), m_barColour);
    // The border comes last, so it stays whole even if the bar's position or width makes it reach
    // the edge.
    paintBorder(painter);
}

void SplitterBar::paintBorder(QPainter &painter) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    // Two lines deep; the last column and row show the body colour.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    // Both styles draw the outer line first and the second one in the rectangle that call returns;
    // Raised uses each pair of colours in the opposite order from Sunken.
    if (m_border == Border::Sunken) {
        const QRect inner = Bevel::draw(painter, outer, shadow, light);
        Bevel::draw(painter, inner, dark, m_bodyColour);
    } else {
        const QRect inner = Bevel::draw(painter, outer, light, shadow);
        Bevel::draw(painter, inner, m_bodyColour, dark);
    }
}
