#pragma once

#include <QColor>
#include <QWidget>

// A strip across the top of a window with a gradient face and a grooved line along its top.
// It places its child controls left to right in one row, each keeping its own size and centred
// vertically on the row.
class HeaderStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int firstControlLeft = 4;
    static constexpr int controlSpacing = 4;
    static constexpr int rowMargin = 2;
    static constexpr int rowHeight = 25;

    explicit HeaderStrip(QWidget *parent = nullptr);

    // The colour at the bottom of the face, its darkest.
    QColor gradientStop() const { return m_stop; }

    // Top of a control of the given height, centred on the row.
    int controlTop(int controlHeight) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();

    QColor m_start;
    QColor m_stop;
};
