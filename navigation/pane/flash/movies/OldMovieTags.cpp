#include "navigation/pane/flash/movies/OldMovieTags.h"

#include "navigation/pane/flash/movies/MovieRecords.h"
#include "navigation/pane/flash/movies/OldMovieActions.h"
#include "navigation/pane/flash/movies/OldMovieButtons.h"
#include "navigation/pane/flash/movies/OldMovieFonts.h"

#include <algorithm>
#include <iterator>

namespace {

enum Tag : quint16 {
    End = 0,
    DefineButton = 7,
    DoAction = 12,
    DefineFontInfo = 13,
    PlaceObject2 = 26,
    DefineButton2 = 34,
    DefineEditText = 37,
    DefineSprite = 39,
    FrameLabel = 43,
    DefineFont2 = 48,
    ExportAssets = 56,
    ImportAssets = 57,
    DoInitAction = 59,
    DefineFontInfo2 = 62,
};

// Tags of Flash 6 and later that hold strings, or that version 6 reads otherwise than version
// 5 (PlaceObject3, ImportAssets2, DoABC in both forms, DefineFont3, SymbolClass, Metadata,
// DefineSceneAndFrameLabelData, DefineFontName, StartSound2, DefineFont4, PlaceObject4): none
// is in a movie of Flash 5, and a movie with one is left as it is.
constexpr quint16 laterTags[] = {70, 71, 72, 75, 76, 77, 82, 86, 88, 89, 91, 94};

// The format puts no sprite in a sprite; one that does is rewritten too, down to this depth,
// which bounds the recursion.
constexpr int deepestSprite = 8;

constexpr int shortLengths = 63;

enum PlaceFlag : quint8 {
    HasClipActions = 0x80,
    HasClipDepth = 0x40,
    HasName = 0x20,
    HasRatio = 0x10,
    HasColourTransform = 0x08,
    HasMatrix = 0x04,
    HasCharacter = 0x02,
};

enum EditTextFlag : quint8 {
    HasText = 0x80,
    HasTextColour = 0x04,
    HasMaxLength = 0x02,
    HasFont = 0x01,
};
enum EditTextFlag2 : quint8 {
    HasFontClass = 0x80,
    HasLayout = 0x20,
};

bool isLaterTag(quint16 code)
{
    return std::find(std::begin(laterTags), std::end(laterTags), code) != std::end(laterTags);
}

void appendHeader(MovieOutput &output, quint16 code, qsizetype length, bool longForm)
{
    if (!longForm && length < shortLengths) {
        output.append16(quint16(code << 6 | length));
        return;
    }
    output.append16(quint16(code << 6 | shortLengths));
    output.append32(quint32(length));
}

std::optional<QByteArray> taken(const MovieInput &input, MovieOutput &output)
{
    if (input.failed())
        return std::nullopt;
    return output.take();
}

} // namespace

std::optional<QByteArray> OldMovieTags::inUnicode(QByteArrayView tags, int depth)
{
    if (depth > deepestSprite)
        return std::nullopt;
    MovieInput input(tags);
    MovieOutput output;
    while (!input.atEnd()) {
        const qsizetype tagFrom = input.position();
        const quint16 codeAndLength = input.u16();
        const quint16 code = codeAndLength >> 6;
        const bool longForm = (codeAndLength & shortLengths) == shortLengths;
        const QByteArrayView tagBody =
            input.bytes(longForm ? qsizetype(input.u32()) : codeAndLength & shortLengths);
        if (input.failed() || isLaterTag(code))
            return std::nullopt;
        const std::optional<QByteArray> rewritten = body(code, tagBody, depth);
        if (!rewritten)
            return std::nullopt;
        if (*rewritten == tagBody) {
            output.append(input.since(tagFrom));
        } else {
            appendHeader(output, code, rewritten->size(), longForm);
            output.append(*rewritten);
        }
        if (code == End)
            break;
    }
    output.append(input.rest());
    return taken(input, output);
}

std::optional<QByteArray> OldMovieTags::body(quint16 code, QByteArrayView body, int depth)
{
    switch (code) {
    case DoAction:
        return actions(body, 0);
    case DoInitAction:
        return actions(body, 2);
    case DefineButton:
        return OldMovieButtons::button(body, m_strings);
    case DefineButton2:
        return OldMovieButtons::button2(body, m_strings);
    case FrameLabel:
        return frameLabel(body);
    case PlaceObject2:
        return placeObject2(body);
    case DefineEditText:
        return editText(body);
    case DefineFont2:
        return OldMovieFonts::font2(body, m_strings);
    case DefineFontInfo:
        return OldMovieFonts::fontInfo(body, false, m_strings);
    case DefineFontInfo2:
        return OldMovieFonts::fontInfo(body, true, m_strings);
    case ExportAssets:
        return assets(body, false);
    case ImportAssets:
        return assets(body, true);
    case DefineSprite:
        return sprite(body, depth);
    default:
        return QByteArray::fromRawData(body.data(), body.size());
    }
}

std::optional<QByteArray> OldMovieTags::actions(QByteArrayView body, qsizetype headSize)
{
    // DoInitAction names its sprite before its actions.
    if (body.size() < headSize)
        return std::nullopt;
    const std::optional<QByteArray> rewritten =
        OldMovieActions::inUnicode(body.sliced(headSize), m_strings);
    if (!rewritten)
        return std::nullopt;
    return body.first(headSize).toByteArray() + *rewritten;
}

std::optional<QByteArray> OldMovieTags::frameLabel(QByteArrayView body)
{
    // What follows the label means nothing in version 5, and in version 6 that the frame is a
    // named anchor: it is left out.
    MovieInput input(body);
    MovieOutput output;
    m_strings.rewrite(input, output);
    return taken(input, output);
}

std::optional<QByteArray> OldMovieTags::placeObject2(QByteArrayView body)
{
    MovieInput input(body);
    const quint8 flags = input.u8();
    input.u16(); // the depth
    if (flags & HasCharacter)
        input.u16();
    if (flags & HasMatrix)
        MovieRecords::skipMatrix(input);
    if (flags & HasColourTransform)
        MovieRecords::skipColourTransform(input);
    if (flags & HasRatio)
        input.u16();
    MovieOutput output;
    output.append(input.since(0));
    if (flags & HasName)
        m_strings.rewrite(input, output);
    if (flags & HasClipDepth)
        output.append16(input.u16());
    if (flags & HasClipActions)
        rewriteClipActions(input, output);
    output.append(input.rest());
    return taken(input, output);
}

void OldMovieTags::rewriteClipActions(MovieInput &input, MovieOutput &output)
{
    // Events take 16 bits up to version 5 and 32 from 6 on, the added ones after them: the
    // flags of all the clip's events, then those of each record, then a record of no events
    // that ends the list. No event of the added bits is there, so no record has a key code.
    output.append16(input.u16()); // reserved
    output.append16(input.u16());
    output.append16(0);
    for (;;) {
        const quint16 events = input.u16();
        output.append16(events);
        output.append16(0);
        if (events == 0 || input.failed())
            return;
        const QByteArrayView block = input.bytes(input.u32());
        const std::optional<QByteArray> actions = OldMovieActions::inUnicode(block, m_strings);
        if (input.failed() || !actions) {
            input.fail();
            return;
        }
        output.append32(quint32(actions->size()));
        output.append(*actions);
    }
}

std::optional<QByteArray> OldMovieTags::editText(QByteArrayView body)
{
    MovieInput input(body);
    input.u16(); // the field's character
    MovieRecords::skipRect(input);
    const quint8 flags = input.u8();
    const quint8 flags2 = input.u8();
    // A font class is ActionScript 3's; where the height lies with one is not certain.
    if (flags2 & HasFontClass)
        return std::nullopt;
    if (flags & HasFont)
        input.bytes(4); // the font and the height
    if (flags & HasTextColour)
        input.bytes(4);
    if (flags & HasMaxLength)
        input.bytes(2);
    if (flags2 & HasLayout)
        input.bytes(9); // alignment, margins, indent and leading
    MovieOutput output;
    output.append(input.since(0));
    m_strings.rewrite(input, output); // the variable's name
    if (flags & HasText)
        m_strings.rewrite(input, output);
    output.append(input.rest());
    return taken(input, output);
}

std::optional<QByteArray> OldMovieTags::assets(QByteArrayView body, bool imported)
{
    // An import names the movie it imports from; then come the count and each asset's
    // character and name.
    MovieInput input(body);
    MovieOutput output;
    if (imported)
        m_strings.rewrite(input, output);
    const quint16 count = input.u16();
    output.append16(count);
    for (int asset = 0; asset < count && !input.failed(); ++asset) {
        output.append16(input.u16());
        m_strings.rewrite(input, output);
    }
    output.append(input.rest());
    return taken(input, output);
}

std::optional<QByteArray> OldMovieTags::sprite(QByteArrayView body, int depth)
{
    MovieInput input(body);
    input.bytes(4); // the sprite's character and its frame count
    const QByteArrayView head = input.since(0);
    const std::optional<QByteArray> tags = inUnicode(input.rest(), depth + 1);
    if (input.failed() || !tags)
        return std::nullopt;
    return head.toByteArray() + *tags;
}
