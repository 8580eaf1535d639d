#pragma once

#include <QRect>
#include <QSize>

// Where a document's dialog goes: over the document it belongs to, never larger than that
// document's part of the screen, so that the trees and the menu beside it stay in reach
// whatever size the page asks for.
class DialogPlacement
{
public:
    // Room kept free on every side of the document's area.
    static constexpr int margin = 16;

    // The dialog's geometry for the size a page asked for, centred on the document's area
    // (in screen coordinates), which is first cut to the screen's work area.
    static QRect within(const QSize &requested, const QRect &document, const QRect &workArea);
};
