#pragma once

#include <QColor>
#include <QWidget>

// A splitter strip whose two panes hold nothing: it shows as a coloured vertical bar inside a
// bevelled border and moves nothing when its bar is dragged.
class SplitterBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor)
    Q_PROPERTY(Border border READ border WRITE setBorder)
    Q_PROPERTY(int barPosition READ barPosition WRITE setBarPosition)
    Q_PROPERTY(int barWidth READ barWidth WRITE setBarWidth)

public:
    // Sunken is a pressed button's border, Raised a raised panel's.
    enum class Border { Sunken, Raised };
    Q_ENUM(Border)

    static constexpr int borderWidth = 2;

    explicit SplitterBar(QWidget *parent = nullptr);

    QColor color() const { return bodyColor; }
    void setColor(const QColor &color);
    QColor barColor() const { return barFill; }
    void setBarColor(const QColor &color);
    Border border() const { return borderStyle; }
    void setBorder(Border border);
    int barPosition() const { return position; }
    void setBarPosition(int position);
    int barWidth() const { return barExtent; }
    void setBarWidth(int width);

    // The bar inside the strip, measured from the strip's own top left corner.
    QRect barRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBorder(QPainter &painter) const;

    QColor bodyColor;
    QColor barFill;
    Border borderStyle = Border::Raised;
    int position = 0;
    int barExtent = 4;
};
