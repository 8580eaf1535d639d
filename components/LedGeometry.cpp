/*
 * Works out the dot grid from an inner size and a character count. The dot size follows from the
 * height alone, the gap from the dot size, and every position is then a multiple of pitch(). The
 * object holds no step; callers pass it in.
 */
#include "components/LedGeometry.h"

#include <cmath>

// A height of 76 gives dots of 10 and a gap of 1; dots below 5 get no gap. m_dot must stay
// declared before m_dotGap, which is computed from it, and its minimum of 1 keeps pitch() from
// being zero as a divisor.
LedGeometry::LedGeometry(QSize innerSize, int characterCount)
    : m_inner(innerSize), m_characters(characterCount),
      m_dot(qMax(1, int(std::lround(innerSize.height() / 7.6)))),
      m_dotGap(int(std::lround(m_dot / 10.0)))
{}

int LedGeometry::columnsAcross() const
{
    // Rounds up: a width of 100 with a pitch of 11 gives 10 columns, the last one cut.
    return (m_inner.width() + pitch() - 1) / pitch();
}

int LedGeometry::rowsTop() const
{
    // No gap counts after the last row.
    const int rowsHeight = cellRows * pitch() - m_dotGap;
    return (m_inner.height() - rowsHeight) / 2;
}

int LedGeometry::stepsPerRound() const
{
    return columnsAcross() + textColumns();
}

int LedGeometry::textColumnAt(int step) const
{
    return columnsAcross() - step;
}

QRect LedGeometry::textRect(int step) const
{
    const QRect first = dotRect(textColumnAt(step), 0);
    // The last cell's sixth column is never lit.
    const int litWidth = qMax(0, textColumns() - 1) * pitch();
    return {first.left(), first.top(), litWidth, cellRows * pitch() - m_dotGap};
}

QRect LedGeometry::dotRect(int column, int row) const
{
    return {column * pitch(), rowsTop() + row * pitch(), m_dot, m_dot};
}
