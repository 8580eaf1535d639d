#include "navigation/pane/reading/ZoomSteps.h"

#include <algorithm>

const QList<int> &ZoomSteps::steps()
{
    static const QList<int> levels{25,  33,  50,  67,  75,  80,  90,  100, 110,
                                   125, 150, 175, 200, 250, 300, 400, 500};
    return levels;
}

int ZoomSteps::larger(int percent)
{
    const auto next = std::upper_bound(steps().begin(), steps().end(), percent);
    return next == steps().end() ? largest : *next;
}

int ZoomSteps::smaller(int percent)
{
    const auto next = std::lower_bound(steps().begin(), steps().end(), percent);
    return next == steps().begin() ? smallest : *std::prev(next);
}
