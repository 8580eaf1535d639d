#pragma once

#include "navigation/pane/flash/movies/OldMovieText.h"

#include <QtGlobal>

// How large a document the program rewrites for today's engine, and what the rewriting of one
// costs in memory at its peak. Real ones of that time are far smaller: a lesson exported from
// Word comes to a few megabytes, a style sheet to some kilobytes, and a Flash 5 movie made for a
// lesson to a few megabytes inflated; a larger one, which only a course made to do harm holds,
// is served as it lies, never held whole.
class RewriteLimits
{
public:
    static constexpr qint64 megabyte = 1024 * 1024;
    static constexpr qint64 largestPage = 16 * megabyte;
    static constexpr qint64 largestStyleSheet = 4 * megabyte;
    // Of a movie inflated, as its header gives it.
    static constexpr qint64 largestMovie = OldMovieText::largestMovie;
    // What all the rewrites at once may take together (RewriteBudget).
    static constexpr qint64 allRewrites = 256 * megabyte;

    // The peaks, measured: a page takes about six times its size (the page, its text as it is
    // read, the rewritten page), a style sheet eight (it is rewritten as text of two bytes a
    // character), a movie three times its inflated size (inflated, rewritten, and its tags).
    static constexpr qint64 pageCost(qint64 size) { return 6 * size; }
    static constexpr qint64 styleSheetCost(qint64 size) { return 8 * size; }
    static constexpr qint64 movieCost(qint64 inflatedSize) { return 3 * inflatedSize; }
};
