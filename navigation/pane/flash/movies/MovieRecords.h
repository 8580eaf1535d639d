#pragma once

#include "navigation/pane/flash/movies/MovieInput.h"

// Records of bit fields in a movie's input, passed over whole: none holds a string. The input
// goes on at the next whole byte after each.
class MovieRecords
{
public:
    static void skipRect(MovieInput &input);
    static void skipMatrix(MovieInput &input);
    // A colour transform with alpha, as placed objects and button records have it.
    static void skipColourTransform(MovieInput &input);
    // A glyph's outline in a font.
    static void skipGlyph(MovieInput &input);
};
