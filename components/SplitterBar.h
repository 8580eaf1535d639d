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

    QColor color() const { return m_bodyColour; }
    void setColor(const QColor &color);
    QColor barColor() const { return m_barColour; }
    void setBarColor(const QColor &color);
    Border border() const { return m_border; }
    void setBorder(Border border);
    int barPosition() const { return m_barPosition; }
    void setBarPosition(int position);
    int barWidth() const { return m_barWidth; }
    void setBarWidth(int width);

    // The bar inside the strip, measured from the strip's own top left corner.
    QRect barRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBorder(QPainter &painter) const;

    QColor m_bodyColour;
    QColor m_barColour;
    Border m_border = Border::Raised;
    int m_barPosition = 0;
    int m_barWidth = 4;
};
