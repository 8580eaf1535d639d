#include "components/SplitterBar.h"

#include <QPainter>

SplitterBar::SplitterBar(QWidget *parent)
    : QWidget(parent), bodyColor(palette().color(QPalette::Button)),
      barFill(palette().color(QPalette::Button))
{}

void SplitterBar::setColor(const QColor &color)
{
    if (bodyColor == color)
        return;
    bodyColor = color;
    update();
}

void SplitterBar::setBarColor(const QColor &color)
{
    if (barFill == color)
        return;
    barFill = color;
    update(barRect());
}

void SplitterBar::setBorder(Border border)
{
    if (borderStyle == border)
        return;
    borderStyle = border;
    update();
}

void SplitterBar::setBarPosition(int newPosition)
{
    if (position == newPosition)
        return;
    position = newPosition;
    update();
}

void SplitterBar::setBarWidth(int newWidth)
{
    if (barExtent == newWidth)
        return;
    barExtent = newWidth;
    update();
}

QRect SplitterBar::barRect() const
{
    return QRect(borderWidth + position, borderWidth, barExtent, height() - 2 * borderWidth);
}

void SplitterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), bodyColor);
    painter.fillRect(barRect(), barFill);
    paintBorder(painter);
}

void SplitterBar::paintBorder(QPainter &painter) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    const bool sunken = borderStyle == Border::Sunken;
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    auto bevel = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    if (sunken) {
        bevel(outer, shadow, light);
        bevel(inner, dark, bodyColor);
    } else {
        bevel(outer, light, shadow);
        bevel(inner, bodyColor, dark);
    }
}
