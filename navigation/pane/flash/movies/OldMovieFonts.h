#pragma once

#include "navigation/pane/flash/movies/MovieStrings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The fonts of a movie of Flash 5 or before with their names in UTF-8 and their code tables
// (which tell the character of each glyph) in Unicode, two bytes a code, their flag for wide
// codes set. A DefineFont2's offsets count from its offset table, which lies before every
// table that grows, so they stay as they are. Nothing comes back for a font whose body is not
// whole, whose name grows beyond 255 bytes, or whose codes are wide already: what those codes
// stand for in a movie of version 5 is not known, nor what Shift-JIS codes of a DefineFont2 are
// in Unicode.
class OldMovieFonts
{
public:
    static std::optional<QByteArray> font2(QByteArrayView body, MovieStrings &strings);
    // DefineFontInfo, and DefineFontInfo2 (withLanguage), the code tables of DefineFont.
    static std::optional<QByteArray> fontInfo(QByteArrayView body, bool withLanguage,
                                              MovieStrings &strings);

private:
    static void appendCodes(MovieOutput &output, QByteArrayView codes);
    static void rewriteKerning(MovieInput &input, MovieOutput &output, quint16 glyphs);
};
