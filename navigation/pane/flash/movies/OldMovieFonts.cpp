/*
 * Rewrites an old movie's font tags in one pass, reading each body front to back and writing the
 * new one in step. Parts without text are copied as they stand, names pass through MovieStrings,
 * and appendCodes widens one-byte codes, both in code tables and in kerning pairs. A font that is
 * refused gives nullopt, never a partly written body.
 */
#include "navigation/pane/flash/movies/OldMovieFonts.h"

#include "navigation/pane/flash/movies/MovieRecords.h"

namespace {

enum Font2Flag : quint8 {
    HasLayout = 0x80,
    ShiftJis = 0x40,
    WideOffsets = 0x08,
    WideCodes = 0x04,
};
// DefineFontInfo has its flag for wide codes in the lowest bit.
constexpr quint8 infoWideCodes = 0x01;

// A name behind a length of one byte.
bool appendName(MovieOutput &output, const QByteArray &name)
{
    // The length is that of the name in UTF-8, where a Cyrillic letter takes two bytes: 127 of
    // them make 254 and fit, 128 make 256 and do not.
    if (name.size() > 255)
        return false;
    output.append8(quint8(name.size()));
    output.append(name);
    return true;
}

} // namespace

std::optional<QByteArray> OldMovieFonts::font2(QByteArrayView body, MovieStrings &strings)
{
    MovieInput input(body);
    MovieOutput output;
    output.append16(input.u16()); // the font's character
    const quint8 flags = input.u8();
    const quint8 language = input.u8();
    const QByteArray name = strings.utf8(input.bytes(input.u8()));
    const quint16 glyphs = input.u16();
    // Without glyphs there are no codes, and the tables may or may not be there.
    const bool withCodes = glyphs > 0;
    if (withCodes && (flags & (WideCodes | ShiftJis)))
        return std::nullopt;
    output.append8(withCodes ? flags | WideCodes : flags);
    output.append8(language);
    if (!appendName(output, name))
        return std::nullopt;
    output.append16(glyphs);
    if (withCodes) {
        const qsizetype tablesFrom = input.position();
        // One offset for each glyph and one for the code table: 10 glyphs with narrow offsets take
        // 2 * 11 = 22 bytes. The offsets are not followed; walking the shapes finds where the
        // codes begin.
        input.bytes(((flags & WideOffsets) ? 4 : 2) * (qsizetype(glyphs) + 1));
        for (int glyph = 0; glyph < glyphs && !input.failed(); ++glyph)
            MovieRecords::skipGlyph(input);
        output.append(input.since(tablesFrom));
        appendCodes(output, input.bytes(glyphs));
        if (flags & HasLayout)
            rewriteKerning(input, output, glyphs);
    }
    output.append(input.rest());
    if (input.failed())
        return std::nullopt;
    return output.take();
}

std::optional<QByteArray> OldMovieFonts::fontInfo(QByteArrayView body, bool withLanguage,
                                                  MovieStrings &strings)
{
    MovieInput input(body);
    MovieOutput output;
    output.append16(input.u16()); // the font's character
    const QByteArray name = strings.utf8(input.bytes(input.u8()));
    const quint8 flags = input.u8();
    if ((flags & infoWideCodes) || !appendName(output, name))
        return std::nullopt;
    output.append8(flags | infoWideCodes);
    if (withLanguage)
        output.append8(input.u8());
    // No glyph count is read here: whatever is left of the body is codes.
    appendCodes(output, input.rest());
    if (input.failed())
        return std::nullopt;
    return output.take();
}

void OldMovieFonts::appendCodes(MovieOutput &output, QByteArrayView codes)
{
    // A plain char may be signed; the cast keeps byte 207 from turning into -49.
    for (const char code : codes)
        output.append16(MovieStrings::unicode(quint8(code)));
}

void OldMovieFonts::rewriteKerning(MovieInput &input, MovieOutput &output, quint16 glyphs)
{
    // Ascent, descent and leading, an advance and bounds for each glyph, then the pairs of
    // codes kerned.
    const qsizetype layoutFrom = input.position();
    input.bytes(6 + 2 * qsizetype(glyphs));
    for (int glyph = 0; glyph < glyphs && !input.failed(); ++glyph)
        MovieRecords::skipRect(input);
    output.append(input.since(layoutFrom));
    const quint16 pairs = input.u16();
    output.append16(pairs);
    // Each pair grows from 4 bytes to 6, as its two codes double in size. The count can promise
    // 65535 pairs, so a failed read ends the loop early.
    for (int pair = 0; pair < pairs && !input.failed(); ++pair) {
        appendCodes(output, input.bytes(2));
        output.append16(input.u16()); // the adjustment
    }
}
