#pragma once

#include "components/LedGeometry.h"

#include <QBasicTimer>
#include <QColor>
#include <QPixmap>
#include <QWidget>

// A text shown as lit dots on a grid of unlit ones, framed by a status-style outer border and a
// flat, rounded inner border. While scrolling, the text runs from right to left one dot column
// per step; the timer keeps running while the display is hidden. The unlit grid and the borders
// are drawn once into a cached pixmap; a step repaints only the area the text moved over.
class LedDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor litColor READ litColor WRITE setLitColor)
    Q_PROPERTY(QColor unlitColor READ unlitColor WRITE setUnlitColor)
    Q_PROPERTY(QColor innerBorderColor READ innerBorderColor WRITE setInnerBorderColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool scrolling READ isScrolling WRITE setScrolling)
    Q_PROPERTY(int scrollDelay READ scrollDelay WRITE setScrollDelay)

public:
    explicit LedDisplay(QWidget *parent = nullptr);

    QString text() const { return m_shownText; }
    void setText(const QString &text);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &colour);
    QColor litColor() const { return m_lit; }
    void setLitColor(const QColor &colour);
    QColor unlitColor() const { return m_unlit; }
    void setUnlitColor(const QColor &colour);
    QColor innerBorderColor() const { return m_innerBorder; }
    void setInnerBorderColor(const QColor &colour);
    int borderWidth() const { return m_gapWidth; }
    void setBorderWidth(int pixels);
    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool on);
    int scrollDelay() const { return m_delay; }
    void setScrollDelay(int milliseconds);

    // The area inside both borders, where the dots lie.
    QRect innerRect() const;
    LedGeometry dotGrid() const;
    // Steps taken since the text last started at the right edge.
    int scrollStep() const { return m_step; }
    // Moves the text one dot column on; the timer calls it every scroll delay.
    void advance();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void restartTimer();
    void changeLook();
    int textColumnAt(int step) const;
    QRect textArea(int atStep) const;
    // At the device pixel ratio given.
    const QPixmap &unlitBackground(qreal ratio);
    void paintBorders(QPainter &painter) const;
    void paintUnlitGrid(QPainter &painter) const;
    void paintText(QPainter &painter, const QRect &area) const;

    QString m_shownText;
    std::u32string m_characters;
    QColor m_background{0, 128, 128};
    QColor m_lit{255, 255, 0};
    QColor m_unlit{0, 51, 0};
    QColor m_innerBorder;
    int m_gapWidth = 2;
    bool m_scrolling = true;
    int m_delay = 100;
    int m_step = 0;
    QBasicTimer m_timer;
    QPixmap m_backgroundCache;
};
