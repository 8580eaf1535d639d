#include "components/LedGeometry.h"

#include <cmath>

LedGeometry::LedGeometry(QSize innerSize, int characterCount)
    : inner(innerSize), characters(characterCount),
      dot(qMax(1, int(std::lround(innerSize.height() / 7.6)))), dotGap(int(std::lround(dot / 10.0)))
{}

int LedGeometry::columnsAcross() const
{
    return (inner.width() + pitch() - 1) / pitch();
}

int LedGeometry::rowsTop() const
{
    const int rowsHeight = cellRows * pitch() - dotGap;
    return (inner.height() - rowsHeight) / 2;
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
    return {first.left(), first.top(), litWidth, cellRows * pitch() - dotGap};
}

QRect LedGeometry::dotRect(int column, int row) const
{
    return {column * pitch(), rowsTop() + row * pitch(), dot, dot};
}
