#pragma once

#include <QWidget>

// A strip across the top of a window with a gradient face and a grooved line along its top.
// It places its child controls left to right in one row, each keeping its own size and centred
// vertically on the row.
class HeaderStrip : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int rowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(QColor gradientStart READ gradientStart WRITE setGradientStart)
    Q_PROPERTY(QColor gradientStop READ gradientStop WRITE setGradientStop)

public:
    static constexpr int firstControlLeft = 4;
    static constexpr int controlSpacing = 4;

    explicit HeaderStrip(QWidget *parent = nullptr);

    int margin() const { return rowMargin; }
    void setMargin(int pixels);
    int rowHeight() const { return row; }
    void setRowHeight(int pixels);
    QColor gradientStart() const { return start; }
    void setGradientStart(const QColor &colour);
    QColor gradientStop() const { return stop; }
    void setGradientStop(const QColor &colour);

    // Top of a control of the given height, centred on the row.
    int controlTop(int controlHeight) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();

    int rowMargin = 2;
    int row = 25;
    QColor start;
    QColor stop;
};
