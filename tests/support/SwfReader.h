#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Reads a Flash movie back as the player takes it, for the tests of the rewriting of old movies'
// text: the header, the tags (a sprite's among them), and what the tags that hold strings or
// actions hold, by the rules of the movie's version. Strings are kept as their bytes. A movie
// that does not read whole (a size or an offset that misses, a string without its end, a branch
// that does not land on an action) gives nothing.
class SwfReader
{
public:
    struct Action
    {
        int code = 0;
        QList<QByteArray> strings;
        // What it holds besides its strings and the offsets and sizes that target gives: a push's
        // other values with their types, any other action's payload.
        QByteArray rest;
        // Where a branch lands, or the action after the code that a function or a with
        // statement encloses: an index into the block (its size for its end); -1 for none.
        int target = -1;
    };
    using Block = QList<Action>;

    struct Tag
    {
        int code = 0;
        bool longHeader = false;
        QByteArray body;
        QList<QByteArray> strings;
        // A font's code table, then the codes of its kerning pairs.
        QList<quint16> codes;
        bool wideCodes = false;
        // Whether a DefineFont2's offsets give where its glyphs and its code table lie.
        bool offsetsHold = true;
        // Clip events, of the whole clip first; the conditions of a button's blocks.
        QList<quint32> events;
        QList<Block> blocks;
        // A sprite's.
        QList<Tag> tags;
        // What the tag holds after all it is read for.
        QByteArray trailing;
    };

    struct Movie
    {
        int version = 0;
        QList<Tag> tags;
        QByteArray afterEnd;
    };

    static std::optional<Movie> read(const QByteArray &movie);
    // The actions of one block, read as the player reads them.
    static std::optional<Block> actions(QByteArrayView block);
};
