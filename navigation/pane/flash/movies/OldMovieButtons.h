#pragma once

#include "navigation/pane/flash/movies/MovieStrings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The buttons of a movie with the strings of their actions in UTF-8. A DefineButton has one
// block of actions after its records; a DefineButton2 has a block for each set of conditions,
// each behind its size but the last, and those sizes are mended. Nothing comes back for a
// button whose body is not whole, whose records have the filters or blend modes of Flash 8,
// whose offset to its actions misses where its records end, or whose actions cannot be rewritten
// (OldMovieActions).
class OldMovieButtons
{
public:
    static std::optional<QByteArray> button(QByteArrayView body, MovieStrings &strings);
    static std::optional<QByteArray> button2(QByteArrayView body, MovieStrings &strings);

private:
    // Reads the records of the button's characters up to the end flag.
    static void skipRecords(MovieInput &input, bool withColourTransforms);
    static void rewriteConditionActions(MovieInput &input, MovieOutput &output,
                                        MovieStrings &strings);
};
