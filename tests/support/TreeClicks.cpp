#include "support/TreeClicks.h"

#include "navigation/CourseTree.h"

#include <QTest>

void TreeClicks::row(CourseTree *tree, int row)
{
    at(tree, tree->visualItemRect(tree->topLevelItem(row)).center());
}

void TreeClicks::at(CourseTree *tree, QPoint point)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
}
