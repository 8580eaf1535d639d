#pragma once

// Where the document pane goes around a size change of the main window: right of the left
// column (the first splitter strip, the lesson tree and the second splitter strip), as wide as
// the window leaves it.
class PaneWidthRule
{
public:
    // The pane's left edge before a size change, from the second splitter strip's left edge.
    static int leftBeforeResize(int splitter2Left) { return splitter2Left + 8; }
    // The pane's left edge after a size change; docking then places the pane at the right edge.
    static int leftAfterResize(int splitter2Left) { return splitter2Left + 5; }
    // The pane's width for a window of the given outer width; never negative.
    static int width(int outerWidth, int splitter1Width, int splitter2Width, int treeWidth);
};
