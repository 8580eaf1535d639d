#pragma once

#include <QPoint>

class CourseTree;

// Clicks into a course tree the way a user does, with the mouse on its viewport.
class TreeClicks
{
public:
    static void row(CourseTree *tree, int row);
    static void at(CourseTree *tree, QPoint point);
};
