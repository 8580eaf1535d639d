#include "shell/PaneWidthRule.h"

#include <algorithm>

int PaneWidthRule::width(int outerWidth, int splitter1Width, int splitter2Width, int treeWidth)
{
    return std::max(0, outerWidth - splitter1Width - splitter2Width - treeWidth);
}
