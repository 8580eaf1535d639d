#include "navigation/pane/flash/movies/MovieRecords.h"

#include "navigation/pane/flash/movies/MovieBits.h"

void MovieRecords::skipRect(MovieInput &input)
{
    MovieBits bits(input);
    const int count = int(bits.value(5));
    bits.skip(4 * count);
}

void MovieRecords::skipMatrix(MovieInput &input)
{
    MovieBits bits(input);
    // The scale and the rotation are there when their flag is; the translation always is.
    for (int part = 0; part < 2; ++part) {
        if (bits.value(1))
            bits.skip(2 * bits.value(5));
    }
    bits.skip(2 * bits.value(5));
}

void MovieRecords::skipColourTransform(MovieInput &input)
{
    MovieBits bits(input);
    const int terms = int(bits.value(1) + bits.value(1));
    bits.skip(4 * terms * bits.value(4));
}

void MovieRecords::skipGlyph(MovieInput &input)
{
    MovieBits bits(input);
    const int fillBits = int(bits.value(4));
    const int lineBits = int(bits.value(4));
    while (!input.failed()) {
        if (bits.value(1)) {
            const bool straight = bits.value(1);
            const int count = int(bits.value(4)) + 2;
            if (!straight)
                bits.skip(4 * count);
            else if (bits.value(1))
                bits.skip(2 * count);
            else
                bits.skip(1 + count);
            continue;
        }
        const quint32 changes = bits.value(5);
        if (changes == 0)
            return;
        // New styles belong to shapes; a glyph with them is not a font's.
        if (changes & 0x10) {
            input.fail();
            return;
        }
        if (changes & 0x01)
            bits.skip(2 * bits.value(5));
        bits.skip(((changes & 0x02) ? fillBits : 0) + ((changes & 0x04) ? fillBits : 0) +
                  ((changes & 0x08) ? lineBits : 0));
    }
}
