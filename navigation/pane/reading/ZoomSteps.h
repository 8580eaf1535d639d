#pragma once

#include <QList>

// The zoom levels of the document pane, in per cent: the usual steps of web browsers, from a
// quarter to five times the normal size.
class ZoomSteps
{
public:
    static constexpr int normal = 100;
    static constexpr int smallest = 25;
    static constexpr int largest = 500;

    // The next step above or below the given level; the ends stay where they are.
    static int larger(int percent);
    static int smaller(int percent);

private:
    static const QList<int> &steps();
};
