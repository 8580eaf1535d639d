#pragma once

#include <QRect>
#include <QSize>

// Where the dots of an LED display lie. The dots form a grid over the display's inner area:
// square dots of dotSize with a gap after each, seven rows centred vertically, columns from the
// left edge. Each character takes a cell six columns wide (its sixth column stays unlit). A
// scrolling text starts just beyond the right edge and moves left one column per step; once it
// has fully left the left edge it starts again. Coordinates are relative to the inner area.
class LedGeometry
{
public:
    static constexpr int cellColumns = 6;
    static constexpr int cellRows = 7;

    LedGeometry(QSize innerSize, int characterCount);

    int dotSize() const { return m_dot; }
    int gap() const { return m_dotGap; }
    int pitch() const { return m_dot + m_dotGap; }
    // Grid columns needed to cover the inner width; the last may be cut by the right edge.
    int columnsAcross() const;
    int rowsTop() const;
    int textColumns() const { return m_characters * cellColumns; }
    int textWidth() const { return textColumns() * pitch(); }

    // Steps from one start at the right edge to the next.
    int stepsPerRound() const;
    // Grid column of the text's first column after the given number of steps.
    int textColumnAt(int step) const;
    // The area where the text can light dots after the given number of steps.
    QRect textRect(int step) const;
    QRect dotRect(int column, int row) const;

private:
    QSize m_inner;
    int m_characters;
    int m_dot;
    int m_dotGap;
};
