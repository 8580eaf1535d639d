// Flash movies of version 5 made on a Russian Windows: their windows-1251 strings become the
// UTF-8 of version 6, and whatever the strings' lengths move still lands where it did. Each
// rewritten movie is read back as the player reads a movie of version 6.
#include "navigation/pane/flash/movies/OldMovieText.h"
#include "support/SwfReader.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

#include <utility>

namespace {

using Tag = SwfReader::Tag;

// Unscoped, so that a code passes as an int, both to the helpers and into the path lists that
// tagAt follows.
enum TagCode {
    ShowFrameTag = 1,
    DefineShapeTag = 2,
    DefineBitsTag = 6,
    DefineButtonTag = 7,
    DoActionTag = 12,
    DefineFontInfoTag = 13,
    PlaceObject2Tag = 26,
    DefineButton2Tag = 34,
    DefineEditTextTag = 37,
    DefineSpriteTag = 39,
    FrameLabelTag = 43,
    DefineFont2Tag = 48,
    ExportAssetsTag = 56,
    ImportAssetsTag = 57,
    DoInitActionTag = 59,
    DefineFontInfo2Tag = 62,
    PlaceObject3Tag = 70,
};

// Codes below 0x80 are a single byte; those from 0x80 up carry a 16-bit length and a payload. The
// helper action() relies on that split.
enum ActionCode {
    StopAction = 0x07,
    TraceAction = 0x26,
    ReturnAction = 0x3E,
    GetUrlAction = 0x83,
    ConstantPoolAction = 0x88,
    SetTargetAction = 0x8B,
    GotoLabelAction = 0x8C,
    DefineFunction2Action = 0x8E,
    WithAction = 0x94,
    PushAction = 0x96,
    JumpAction = 0x99,
    DefineFunctionAction = 0x9B,
    IfAction = 0x9D,
};

// Keeps the low 16 bits in little-endian order, so a negative branch offset comes out in two's
// complement: -5 becomes the bytes FB FF.
QByteArray u16(int value)
{
    char little[2];
    qToLittleEndian(quint16(value), little);
    return QByteArray(little, 2);
}

QByteArray u32(quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    return QByteArray(little, 4);
}

QByteArray byte(int value)
{
    return QByteArray(1, char(value));
}

// Puts the text into the bytes that a movie of version 5 holds: one byte a character, so sizes
// worked out from these bytes equal the number of characters.
QByteArray ansi(const QString &text)
{
    QStringEncoder windows1251("windows-1251");
    return windows1251.encode(text);
}

// A string as movies store it, ended by a zero byte. An empty text gives the zero alone.
QByteArray string(const QString &text)
{
    return ansi(text) + '\0';
}

// Bit fields, most significant bit first, the last byte filled up with zeros.
QByteArray bits(std::initializer_list<std::pair<quint32, int>> fields)
{
    // The count of used bits runs on across the fields, so a field may straddle bytes. A new zero
    // byte is added whenever that count reaches a multiple of eight. Bits of a value above its
    // count are dropped.
    QByteArray bytes;
    int used = 0;
    for (const auto &[value, count] : fields) {
        for (int bit = count - 1; bit >= 0; --bit, ++used) {
            if (used % 8 == 0)
                bytes += '\0';
            if ((value >> bit) & 1)
                bytes.back() = char(bytes.back() | (0x80 >> (used % 8)));
        }
    }
    return bytes;
}

// Five bits give the width of the four fields that follow, here 11. That makes 5 + 4 * 11 = 49
// bits, so 7 bytes, the last of them mostly padding.
const QByteArray rect = bits({{11, 5}, {0, 11}, {1000, 11}, {3, 11}, {500, 11}});
// A scale in 16.16 fixed point (65536 is 1.0, 98304 is 1.5), no rotation, then a move in 9-bit
// signed fields: 100, and 0x1CE, which is 462 - 512 = -50. The 66 bits take 9 bytes, so whatever
// follows starts at a place found only by reading the widths.
const QByteArray matrix =
    bits({{1, 1}, {18, 5}, {65536, 18}, {98304, 18}, {0, 1}, {9, 5}, {100, 9}, {0x1CE, 9}});
// Both kinds of terms are present, each field 9 bits wide: four factors, then four addends. With
// the six leading bits that is 78 bits, so 10 bytes.
const QByteArray colourTransform = bits({{1, 1},
                                         {1, 1},
                                         {9, 4},
                                         {256, 9},
                                         {128, 9},
                                         {256, 9},
                                         {256, 9},
                                         {5, 9},
                                         {0, 9},
                                         {0, 9},
                                         {0, 9}});
// A glyph of every kind of record: a move and a fill, a line, a vertical line, a curve.
const QByteArray glyph =
    bits({{1, 4}, {0, 4}, {0, 1},  {0b00011, 5}, {7, 5}, {10, 7}, {20, 7}, {1, 1}, {1, 1}, {1, 1},
          {3, 4}, {1, 1}, {40, 5}, {9, 5},       {1, 1}, {1, 1},  {0, 4},  {0, 1}, {1, 1}, {1, 2},
          {1, 1}, {0, 1}, {2, 4},  {3, 4},       {4, 4}, {5, 4},  {6, 4},  {0, 1}, {0, 5}});

// A payload given with a code below 0x80 is dropped, since such an action has no room for one. The
// length counts the payload alone, not the three bytes of code and length before it.
QByteArray action(int code, const QByteArray &payload = {})
{
    QByteArray bytes = byte(code);
    if (code >= 0x80)
        bytes += u16(int(payload.size())) + payload;
    return bytes;
}

// The leading zero is the type of the pushed value, a string. The whole action is five bytes
// longer than the text: three of code and length, one of type, one of ending. The branch tests
// build their offsets on this size.
QByteArray push(const QString &text)
{
    return action(PushAction, '\0' + string(text));
}

// Takes five bytes, and its offset counts from the byte after it. Offset 0 therefore goes on to
// the next action and -5 comes back to the branch itself.
QByteArray branch(int code, int offset)
{
    return action(code, u16(offset));
}

// The body follows the action and is not part of the action's length; only the 16-bit size at the
// end of the payload tells how far the body reaches. When strings in the body grow, that size has
// to grow with them.
QByteArray function(const QString &name, const QStringList &parameters, const QByteArray &body)
{
    QByteArray payload = string(name) + u16(int(parameters.size()));
    for (const QString &parameter : parameters)
        payload += string(parameter);
    return action(DefineFunctionAction, payload + u16(int(body.size()))) + body;
}

// As with a function, the enclosed code lies after the five bytes of the action and is measured by
// the size in its payload.
QByteArray with(const QByteArray &body)
{
    return action(WithAction, u16(int(body.size()))) + body;
}

// The header packs the code into the upper 10 bits and the length into the lower 6. A length of 63
// there says that a 32-bit length follows, so 62 bytes is the longest body in short form: code 12
// with 5 bytes gives 12 * 64 + 5 = 773. With longForm even a small body gets the long header.
QByteArray tag(int code, const QByteArray &body, bool longForm = false)
{
    if (!longForm && body.size() < 63)
        return u16(code << 6 | int(body.size())) + body;
    return u16(code << 6 | 63) + u32(quint32(body.size())) + body;
}

// Adds the zero byte that ends a block of actions, so callers pass the actions without it.
QByteArray doAction(const QByteArray &actions)
{
    return tag(DoActionTag, actions + '\0');
}

// The 32-bit length counts the whole file, the 8 bytes of signature, version and length included.
// After the rectangle come the frame rate in 8.8 fixed point (12 << 8 is 12 frames a second), one
// frame, the tags, and the empty tag of code 0 that ends them.
QByteArray movie(const QByteArray &tags, int version = 5)
{
    const QByteArray body = rect + u16(12 << 8) + u16(1) + tags + u16(0);
    return "FWS" + byte(version) + u32(quint32(8 + body.size())) + body;
}

// Only what follows the first 8 bytes is compressed; the version and the length stay readable, and
// the length remains that of the uncompressed movie. qCompress puts four bytes of size before the
// zlib stream, which the format does not have, so they are cut off.
QByteArray compressed(const QByteArray &movie)
{
    return "CWS" + movie.mid(3, 5) + qCompress(movie.mid(8)).mid(4);
}

// Overwrites bytes 4 to 7 and nothing else, which lets a test state a length at odds with the
// contents, or mend it after a cut.
QByteArray withLength(QByteArray movie, quint32 length)
{
    return movie.replace(4, 4, u32(length));
}

// Shown in all four states of the button (0x0F). The colour transform belongs to the records of
// DefineButton2 only, hence the choice.
QByteArray buttonRecord(bool withColour)
{
    return byte(0x0F) + u16(1) + u16(1) + matrix + (withColour ? colourTransform : QByteArray());
}

// A DefineButton2 whose blocks of actions come each with its conditions, the offset to them
// missing them by offsetMiss.
QByteArray button2(const QList<std::pair<int, QByteArray>> &conditions, int offsetMiss = 0)
{
    // Two records of 5 + 9 + 10 = 24 bytes and the zero that ends them, 49 bytes in all.
    const QByteArray records = buttonRecord(true) + buttonRecord(true) + '\0';
    QByteArray actions;
    for (qsizetype at = 0; at < conditions.size(); ++at) {
        const QByteArray block = conditions[at].second + '\0';
        const bool last = at == conditions.size() - 1;
        // The first field leads from its own start to the next block: 2 bytes for itself, 2 for
        // the conditions, then the actions with their end. The last block has 0 there, which is
        // how a reader knows to stop.
        actions += u16(last ? 0 : int(4 + block.size())) + u16(conditions[at].first) + block;
    }
    // The offset counts from its own first byte, hence the 2 added to the size of the records: 2 +
    // 49 = 51 when offsetMiss is 0.
    return tag(DefineButton2Tag,
               u16(2) + '\0' + u16(int(2 + records.size()) + offsetMiss) + records + actions);
}

// A PlaceObject2 of version 5 with a record of actions for each set of events, and the events
// of all of them before.
QByteArray clipActions(const QList<std::pair<int, QByteArray>> &records)
{
    int all = 0;
    QByteArray bytes;
    for (const auto &[events, actions] : records) {
        // The union of the events goes before the records: 0x0002 and 0x0100 give 0x0102.
        all |= events;
        // In version 5 events take 16 bits; version 6 has 32 for them, so rewriting has to widen
        // these fields. The size covers the actions and the zero that ends them.
        bytes += u16(events) + u32(quint32(actions.size() + 1)) + actions + '\0';
    }
    // The flags say that there are clip actions (0x80) and a character (0x02). The u16(0) after
    // the records is the empty set of events that ends the list.
    return tag(PlaceObject2Tag,
               byte(0x80 | 0x02) + u16(1) + u16(3) + u16(0) + u16(all) + bytes + u16(0));
}

// A DefineFont2 with a glyph for each code (of one byte), and with a layout when kerned pairs
// are given.
QByteArray font2(const QString &name, const QByteArray &codes,
                 const QList<std::pair<QByteArray, int>> &kerning = {}, bool wideOffsets = false,
                 int flags = 0)
{
    const bool layout = !kerning.isEmpty();
    // A glyph for each byte of codes, so the number of glyphs follows from the table of codes.
    const qsizetype count = codes.size();
    const int offsetSize = wideOffsets ? 4 : 2;
    QByteArray offsets;
    // Runs once past the last glyph, because the entry after the glyphs' own offsets is that of
    // the code table.
    for (qsizetype at = 0; at <= count; ++at) {
        // Offsets count from the start of the offset table. For two glyphs of 12 bytes with 16-bit
        // offsets the table takes 6 bytes, the glyphs lie at 6 and 18, and the codes at 30.
        const quint32 offset = quint32(offsetSize * (count + 1) + at * glyph.size());
        offsets += wideOffsets ? u32(offset) : u16(int(offset));
    }
    QByteArray body = u16(1) + byte((layout ? 0x80 : 0) | (wideOffsets ? 0x08 : 0) | flags) + '\0' +
                      byte(int(ansi(name).size())) + ansi(name) + u16(int(count)) + offsets +
                      glyph.repeated(count) + codes;
    if (layout) {
        // Ascent, descent and leading, then one advance for each glyph.
        body += u16(900) + u16(200) + u16(0) + u16(500).repeated(count);
        // The bounds of each glyph use wider fields than the one before: 5 + 4 * 6 = 29 bits take
        // 4 bytes, 5 + 4 * 7 = 33 bits take 5. The kerning after them is found only by reading
        // every width.
        for (qsizetype at = 0; at < count; ++at)
            body += bits({{quint32(6 + at), 5},
                          {0, int(6 + at)},
                          {9, int(6 + at)},
                          {0, int(6 + at)},
                          {9, int(6 + at)}});
        body += u16(int(kerning.size()));
        // Both codes of a pair are single bytes here, like the code table, and have to become wide
        // together with it.
        for (const auto &[pair, adjustment] : kerning)
            body += pair + u16(adjustment);
    }
    return tag(DefineFont2Tag, body);
}

// The code table has no count: it runs to the end of the tag. DefineFontInfo2 alone has a byte of
// language between the flags and the codes.
QByteArray fontInfo(int code, const QString &name, const QByteArray &codes, int flags = 0)
{
    const QByteArray language = code == DefineFontInfo2Tag ? byte(1) : QByteArray();
    return tag(code,
               u16(1) + byte(int(ansi(name).size())) + ansi(name) + byte(flags) + language + codes);
}

// The flags decide which fields stand before the strings, so the place of the first string depends
// on them. The caller passes the strings ready made: the variable's name, then the initial text
// when 0x80 is set in flags.
QByteArray editText(int flags, int flags2, const QByteArray &strings)
{
    QByteArray fixed;
    // The fields go in the order the format sets, font, colour, length, layout, which is not the
    // order of their bits.
    if (flags & 0x01)
        fixed += u16(1) + u16(240);
    if (flags & 0x04)
        fixed += u32(0xFF000000);
    if (flags & 0x02)
        fixed += u16(80);
    if (flags2 & 0x20)
        fixed += byte(2) + u16(40) + u16(40) + u16(0) + u16(20);
    return tag(DefineEditTextTag, u16(4) + rect + byte(flags) + byte(flags2) + fixed + strings);
}

// A sprite holds a list of tags of its own, closed by its own end tag, so a string growing inside
// it lengthens the inner tag, the sprite and the movie.
QByteArray sprite(const QByteArray &tags)
{
    return tag(DefineSpriteTag, u16(7) + u16(1) + tags + tag(ShowFrameTag, {}) + u16(0));
}

// The tag at the end of path, one code a level of sprites.
const Tag *tagAt(const QList<Tag> &tags, const QList<int> &path)
{
    for (const Tag &tag : tags) {
        if (tag.code != path.first())
            continue;
        return path.size() == 1 ? &tag : tagAt(tag.tags, path.sliced(1));
    }
    return nullptr;
}

// The movie rewritten and read back as a movie of version 6, which a second rewriting leaves
// as it is.
std::optional<SwfReader::Movie> rewrittenMovie(const QByteArray &movie)
{
    // Gives nothing when the rewriting returned the movie unchanged, when a second rewriting
    // changes it again, or when the result does not read back as an uncompressed movie of version
    // 6. A test therefore fails at its QVERIFY before comparing details.
    const QByteArray rewritten = OldMovieText::inUnicode(movie);
    if (rewritten == movie || OldMovieText::inUnicode(rewritten) != rewritten)
        return std::nullopt;
    std::optional<SwfReader::Movie> read = SwfReader::read(rewritten);
    if (!read || read->version != 6 || !rewritten.startsWith("FWS"))
        return std::nullopt;
    return read;
}

QStringList decoded(const QList<QByteArray> &strings)
{
    QStringList texts;
    for (const QByteArray &string : strings) {
        // A new decoder for each string, so that an error or a character cut short in one does not
        // spill into the next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        texts << QString(utf8.decode(string));
        // Bytes that are not UTF-8 are replaced by a text that no row expects, so the comparison
        // fails and its message tells why.
        if (utf8.hasError())
            texts.last() = QStringLiteral("(not UTF-8)");
    }
    return texts;
}

// The tag's own strings come first, then those of its actions block by block; rows list their
// expectations in that order. Tags nested in a sprite are not looked into.
QStringList stringsOf(const Tag &tag)
{
    QList<QByteArray> strings = tag.strings;
    for (const SwfReader::Block &block : tag.blocks) {
        for (const SwfReader::Action &action : block)
            strings += action.strings;
    }
    return decoded(strings);
}

// One entry for each action, in the order of the block, so that targets can be compared as
// indices, which stay the same while byte offsets move.
QList<int> targetsOf(const SwfReader::Block &block)
{
    QList<int> targets;
    for (const SwfReader::Action &action : block)
        targets << action.target;
    return targets;
}

// Eleven characters, nine of them Cyrillic. It gives a movie something to convert, so a movie that
// comes back unchanged was held back by whatever else the row puts in it.
const QByteArray greeting = push(QStringLiteral("Привет, мир"));

} // namespace

// Qt Test runs a test once for each row of the slot that has the same name with _data after it.
// Tests of converted movies go through rewrittenMovie; those of movies to be left alone compare
// the bytes themselves.
class OldMovieTextTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsStrings_data();
    void convertsStrings();
    void convertsCodeTables_data();
    void convertsCodeTables();
    void branchesLandOnTheirActions_data();
    void branchesLandOnTheirActions();
    void keepsEventsAndConditions_data();
    void keepsEventsAndConditions();
    void keepsTheHeaderForm_data();
    void keepsTheHeaderForm();
    void copiesWhatHoldsNoStrings();
    void convertsEveryByteAsWindowsDoes();
    void leavesOtherMoviesAsTheyAre_data();
    void leavesOtherMoviesAsTheyAre();
    void toldFromItsHeaderWhetherItMayBeRewritten_data();
    void toldFromItsHeaderWhetherItMayBeRewritten();
};

void OldMovieTextTest::convertsStrings_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QStringList>("strings");
    // The bytes the reader hands back as left over once the strings are read. Most rows expect
    // none; two expect bytes copied from the original.
    QTest::addColumn<QByteArray>("trailing");

    QTest::newRow("push") << movie(doAction(greeting)) << QList<int>{DoActionTag}
                          << QStringList{"Привет, мир"} << QByteArray();
    // The string values stand among a double of 8 bytes, a boolean and a register of 1 byte each
    // and an integer of 4. Each has to be stepped over by its own size for the next type byte to
    // be found. The empty string must survive too.
    QTest::newRow("push among other values")
        << movie(
               doAction(action(PushAction, QByteArray("\x06", 1) + QByteArray(8, '\x40') + '\0' +
                                               string("Ответ") + "\x05\x01\x04\x02" + '\0' +
                                               string("") + QByteArray("\x07\x01\x00\x00\x00", 5))))
        << QList<int>{DoActionTag} << QStringList{"Ответ", ""} << QByteArray();
    QTest::newRow("get url") << movie(doAction(action(GetUrlAction, string("уроки/урок 1.htm") +
                                                                        string("_blank"))))
                             << QList<int>{DoActionTag} << QStringList{"уроки/урок 1.htm", "_blank"}
                             << QByteArray();
    // The push names a string of the pool by its index, not by a byte offset, so it needs no
    // change when the pool grows.
    QTest::newRow("constant pool")
        << movie(doAction(action(ConstantPoolAction, u16(2) + string("Один") + string("Два")) +
                          action(PushAction, QByteArray("\x08\x01", 2))))
        << QList<int>{DoActionTag} << QStringList{"Один", "Два"} << QByteArray();
    QTest::newRow("set target and go to a label")
        << movie(doAction(action(SetTargetAction, string("/Меню")) +
                          action(GotoLabelAction, string("Глава 2"))))
        << QList<int>{DoActionTag} << QStringList{"/Меню", "Глава 2"} << QByteArray();
    // The name and the parameters lie in the action's payload, the last string in the body after
    // it, so both the action's length and the size of the body change.
    QTest::newRow("function") << movie(doAction(function("сумма", {"а", "б"},
                                                         push("итог") + byte(ReturnAction))))
                              << QList<int>{DoActionTag} << QStringList{"сумма", "а", "б", "итог"}
                              << QByteArray();
    QTest::newRow("init action") << movie(tag(DoInitActionTag, u16(7) + push("Начальное") + '\0'))
                                 << QList<int>{DoInitActionTag} << QStringList{"Начальное"}
                                 << QByteArray();
    QTest::newRow("frame label") << movie(tag(FrameLabelTag, string("Начало")))
                                 << QList<int>{FrameLabelTag} << QStringList{"Начало"}
                                 << QByteArray();
    // In version 6 a byte after the label would make the frame a named anchor.
    QTest::newRow("frame label with a byte after it")
        << movie(tag(FrameLabelTag, string("Начало") + '\x01')) << QList<int>{FrameLabelTag}
        << QStringList{"Начало"} << QByteArray();
    QTest::newRow("text field with its text, font and layout")
        << movie(editText(0x80 | 0x01, 0x20, string("ответ") + string("Введите ответ")))
        << QList<int>{DefineEditTextTag} << QStringList{"ответ", "Введите ответ"} << QByteArray();
    // The colour and the length stand before the name and move its start. The two bytes after the
    // name are expected back as they were.
    QTest::newRow("text field without text, with a colour and a length")
        << movie(editText(0x04 | 0x02, 0, string("имя") + "\x01\x02"))
        << QList<int>{DefineEditTextTag} << QStringList{"имя"} << QByteArray("\x01\x02");
    // Every optional field around the name is present: matrix, colour transform and ratio before
    // it, the clip depth after it. The name is found only if the bit fields before it are measured
    // rightly.
    QTest::newRow("placed object's name")
        << movie(tag(PlaceObject2Tag, byte(0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40) + u16(1) +
                                          u16(2) + matrix + colourTransform + u16(3) +
                                          string("кнопка") + u16(4)))
        << QList<int>{PlaceObject2Tag} << QStringList{"кнопка"} << QByteArray();
    QTest::newRow("clip events") << movie(clipActions(
                                        {{0x0002, push("кадр")}, {0x0100, push("данные")}}))
                                 << QList<int>{PlaceObject2Tag} << QStringList{"кадр", "данные"}
                                 << QByteArray();
    QTest::newRow("exported") << movie(tag(ExportAssetsTag, u16(2) + u16(3) + string("Символ") +
                                                                u16(4) + string("x")))
                              << QList<int>{ExportAssetsTag} << QStringList{"Символ", "x"}
                              << QByteArray();
    QTest::newRow("imported") << movie(tag(ImportAssetsTag,
                                           string("общая.swf") + u16(1) + u16(4) + string("Звук")))
                              << QList<int>{ImportAssetsTag} << QStringList{"общая.swf", "Звук"}
                              << QByteArray();
    // The older button has no conditions and no offset: its actions start right after the zero
    // that ends the records, and those records carry no colour transform.
    QTest::newRow("button") << movie(tag(DefineButtonTag, u16(5) + buttonRecord(false) + '\0' +
                                                              push("нажата") + byte(TraceAction) +
                                                              '\0'))
                            << QList<int>{DefineButtonTag} << QStringList{"нажата"} << QByteArray();
    QTest::newRow("button's conditions")
        << movie(button2({{0x0008, push("отпущена")}, {0x0004, push("нажата")}}))
        << QList<int>{DefineButton2Tag} << QStringList{"отпущена", "нажата"} << QByteArray();
    // Without glyphs, what may be the offset of the code table is copied.
    QTest::newRow("font's name") << movie(font2("Таймс", {})) << QList<int>{DefineFont2Tag}
                                 << QStringList{"Таймс"} << u16(2);
    QTest::newRow("font information's name")
        << movie(fontInfo(DefineFontInfoTag, "Ариал", "ab")) << QList<int>{DefineFontInfoTag}
        << QStringList{"Ариал"} << QByteArray();
    QTest::newRow("sprite's actions")
        << movie(sprite(doAction(push("внутри")) + tag(FrameLabelTag, string("кадр"))))
        << QList<int>{DefineSpriteTag, DoActionTag} << QStringList{"внутри"} << QByteArray();
    QTest::newRow("sprite's label")
        << movie(sprite(doAction(push("внутри")) + tag(FrameLabelTag, string("кадр"))))
        << QList<int>{DefineSpriteTag, FrameLabelTag} << QStringList{"кадр"} << QByteArray();
    QTest::newRow("sprite in a sprite")
        << movie(sprite(sprite(doAction(push("глубже"))))) << QList<int>{39, 39, DoActionTag}
        << QStringList{"глубже"} << QByteArray();
    // Eight levels of sprites must still be converted, while leavesOtherMoviesAsTheyAre has ten
    // levels, which must be left alone.
    QByteArray deepest = doAction(push("глубоко"));
    for (int depth = 0; depth < 8; ++depth)
        deepest = sprite(deepest);
    QTest::newRow("sprites nested as deep as they may be")
        << movie(deepest) << QList<int>(8, DefineSpriteTag) + QList<int>{DoActionTag}
        << QStringList{"глубоко"} << QByteArray();
    // The result is expected uncompressed, since rewrittenMovie accepts only a movie that starts
    // with FWS.
    QTest::newRow("compressed") << compressed(movie(doAction(push("Сжато"))))
                                << QList<int>{DoActionTag} << QStringList{"Сжато"} << QByteArray();
    QTest::newRow("version 4") << movie(doAction(push("Четыре")), 4) << QList<int>{DoActionTag}
                               << QStringList{"Четыре"} << QByteArray();
}

// Here the trailing bytes matter as much as the strings: the byte after a frame label has to be
// gone, the two after a text field's name have to be there still.
void OldMovieTextTest::convertsStrings()
{
    QFETCH(QByteArray, movie);
    QFETCH(QList<int>, path);
    QFETCH(QStringList, strings);
    QFETCH(QByteArray, trailing);
    const std::optional<SwfReader::Movie> rewritten = rewrittenMovie(movie);
    QVERIFY(rewritten);
    const Tag *tag = tagAt(rewritten->tags, path);
    QVERIFY(tag);
    QCOMPARE(stringsOf(*tag), strings);
    QCOMPARE(tag->trailing, trailing);
}

// The fonts here have Cyrillic names. Cyrillic codes alone do not bring about a rewriting: the row
// "ASCII only" of leavesOtherMoviesAsTheyAre has them under the name Arial and expects no change.
void OldMovieTextTest::convertsCodeTables_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<quint16>>("codes");

    QTest::newRow("DefineFont2") << movie(font2("Шрифт", ansi("Аz"))) << int(DefineFont2Tag)
                                 << QList<quint16>{0x0410, 'z'};
    // The expected list holds the three codes of the glyphs, then the two codes of each kerned
    // pair. Offsets of 4 bytes and bounds of growing width lie before those pairs.
    QTest::newRow("DefineFont2 with kerning and wide offsets")
        << movie(font2("Шрифт", ansi("Ёя1"), {{ansi("Ёя"), -20}, {ansi("я1"), 15}}, true))
        << int(DefineFont2Tag) << QList<quint16>{0x0401, 0x044F, '1', 0x0401, 0x044F, 0x044F, '1'};
    // Both characters lie outside the Cyrillic block of Unicode, so adding a fixed distance to the
    // byte would not give their codes.
    QTest::newRow("DefineFont2 of small text, bold")
        << movie(font2("Шрифт", ansi("№—"), {}, false, 0x20 | 0x01)) << int(DefineFont2Tag)
        << QList<quint16>{0x2116, 0x2014};
    QTest::newRow("DefineFontInfo") << movie(fontInfo(DefineFontInfoTag, "Ариал", ansi("Ая")))
                                    << int(DefineFontInfoTag) << QList<quint16>{0x0410, 0x044F};
    QTest::newRow("DefineFontInfo2")
        << movie(fontInfo(DefineFontInfo2Tag, "Ариал", ansi("ЖЁ?"))) << int(DefineFontInfo2Tag)
        << QList<quint16>{0x0416, 0x0401, '?'};
}

void OldMovieTextTest::convertsCodeTables()
{
    QFETCH(QByteArray, movie);
    QFETCH(int, code);
    QFETCH(QList<quint16>, codes);
    const std::optional<SwfReader::Movie> rewritten = rewrittenMovie(movie);
    QVERIFY(rewritten);
    const Tag *font = tagAt(rewritten->tags, {code});
    QVERIFY(font);
    // Single bytes cannot hold codes such as 0x0410, so the table has to come out with 16-bit
    // codes and be marked as such.
    QVERIFY(font->wideCodes);
    QVERIFY(font->offsetsHold);
    QCOMPARE(font->codes, codes);
    QCOMPARE(font->trailing, QByteArray());
}

void OldMovieTextTest::branchesLandOnTheirActions_data()
{
    QTest::addColumn<QByteArray>("block");
    // For each action, the index of the action it branches to or that follows the code it
    // encloses; -1 for none. The block's end action is the last.
    QTest::addColumn<QList<int>>("targets");

    // Fourteen characters, so 19 bytes as a push; 13 of them are Cyrillic and take two bytes in
    // UTF-8, which makes it 32. A branch over two such pushes goes from an offset of 38 to one of
    // 64.
    const QByteArray text = push("Длинная строка");
    const QByteArray stop = byte(StopAction);
    const int textSize = int(text.size());
    QTest::newRow("if, forward over pushes")
        << branch(IfAction, 2 * textSize) + text + text + stop << QList<int>{3, -1, -1, -1, -1};
    // The offset goes back over the stop (1), both pushes (38) and the jump itself (5), so -44
    // reaches the first action.
    QTest::newRow("jump, backward over pushes")
        << stop + text + text + branch(JumpAction, -(1 + 2 * textSize + 5))
        << QList<int>{-1, -1, -1, 0, -1};
    // The jump passes the push and the end action, landing just behind the block. Index 3 is one
    // past its last action, which is a valid place to land.
    QTest::newRow("jump to the block's end")
        << branch(JumpAction, textSize + 1) + text << QList<int>{3, -1, -1};
    // A zero byte in the middle is an action like another, not the end of the block: index 2 is
    // the push behind it.
    QTest::newRow("jump over an end action")
        << branch(JumpAction, 1) + '\0' + text << QList<int>{2, -1, -1, -1};
    QTest::newRow("jump onto itself") << text + branch(JumpAction, -5) << QList<int>{-1, 1, -1};
    // The branch passes a push and the jump, 19 + 5 = 24 bytes, to the end action. The jump goes
    // back over everything, 2 * 19 + 10 = 48 bytes, to the start.
    QTest::newRow("loop") << text + branch(IfAction, textSize + 5) + text +
                                 branch(JumpAction, -(2 * textSize + 10))
                          << QList<int>{-1, 4, -1, 0, -1};
    QTest::newRow("function's body")
        << function("ф", {"х"}, branch(IfAction, textSize) + text + stop) + stop
        << QList<int>{4, 3, -1, -1, -1, -1};
    QTest::newRow("empty function") << function("пусто", {}, {}) + text << QList<int>{1, -1, -1};
    QTest::newRow("with") << with(text + stop) + stop << QList<int>{3, -1, -1, -1, -1};
    // The bodies of the function and of the with end at the same byte, so both sizes have to grow
    // by the same string and still point at the stop, index 3.
    QTest::newRow("function in a with, ending together")
        << with(function("ф", {}, text)) + stop << QList<int>{3, 3, -1, -1, -1};
    // The function action takes 9 bytes for a name of one letter. With the stop before it (1) and
    // the jump itself (5) that makes the 15 added to the push, so the offset reaches the start of
    // the block from inside the body.
    QTest::newRow("branch out of a function")
        << stop + function("ф", {}, text + branch(JumpAction, -(textSize + 15))) + stop
        << QList<int>{-1, 4, -1, 0, -1, -1};
}

void OldMovieTextTest::branchesLandOnTheirActions()
{
    QFETCH(QByteArray, block);
    QFETCH(QList<int>, targets);
    const QByteArray original = movie(doAction(block));
    // The original is read first, so that the expected indices are shown to hold before the
    // rewriting and the same list can be asked of the result.
    const std::optional<SwfReader::Movie> read = SwfReader::read(original);
    QVERIFY(read);
    QCOMPARE(targetsOf(tagAt(read->tags, {DoActionTag})->blocks.first()), targets);
    const std::optional<SwfReader::Movie> rewritten = rewrittenMovie(original);
    QVERIFY(rewritten);
    const Tag *actions = tagAt(rewritten->tags, {DoActionTag});
    // The original body is the block and its end action. A larger one proves that the strings
    // grew, without which unmoved offsets would pass the comparison.
    QVERIFY(actions->body.size() > block.size() + 1);
    QCOMPARE(targetsOf(actions->blocks.first()), targets);
}

void OldMovieTextTest::keepsEventsAndConditions_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<int>("code");
    // A clip's events of all its records first, then each record's and the empty end; a
    // button's conditions.
    QTest::addColumn<QList<quint32>>("events");
    QTest::addColumn<QStringList>("strings");

    QTest::newRow("clip events widened to 32 bits")
        << movie(clipActions({{0x0002, push("кадр")}, {0x0100, push("данные")}}))
        << int(PlaceObject2Tag) << QList<quint32>{0x0102, 0x0002, 0x0100, 0}
        << QStringList{"кадр", "данные"};
    QTest::newRow("clip event of a key")
        << movie(clipActions({{0x0040, push("клавиша") + push(QString(70, QChar(0x0416)))}}))
        << int(PlaceObject2Tag) << QList<quint32>{0x0040, 0x0040, 0}
        << QStringList{"клавиша", QString(70, QChar(0x0416))};
    // The upper seven bits of a button's conditions hold a key, so 13 << 9, which is 0x1A00, has
    // to be carried over whole. Unlike a clip's events, the conditions stay 16 bits wide.
    QTest::newRow("button's conditions, a key's among them")
        << movie(button2({{0x0008, push("отпущена")}, {13 << 9, push("ввод")}}))
        << int(DefineButton2Tag) << QList<quint32>{0x0008, 13 << 9}
        << QStringList{"отпущена", "ввод"};
}

void OldMovieTextTest::keepsEventsAndConditions()
{
    QFETCH(QByteArray, movie);
    QFETCH(int, code);
    QFETCH(QList<quint32>, events);
    QFETCH(QStringList, strings);
    const std::optional<SwfReader::Movie> rewritten = rewrittenMovie(movie);
    QVERIFY(rewritten);
    const Tag *tag = tagAt(rewritten->tags, {code});
    QVERIFY(tag);
    QCOMPARE(tag->events, events);
    QCOMPARE(stringsOf(*tag), strings);
}

void OldMovieTextTest::keepsTheHeaderForm_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<bool>("longHeader");

    QTest::newRow("short stays short") << movie(doAction(push("ы"))) << false;
    // The body is 46 bytes before, 40 letters and 6 bytes around them, and 86 after: past the 62
    // that a short header can state.
    QTest::newRow("short grows long") << movie(doAction(push(QString(40, QChar(0x0416))))) << true;
    // The body would fit a short header before and after, yet the long form it came with is to be
    // kept.
    QTest::newRow("long stays long") << movie(tag(DoActionTag, push("ы") + '\0', true)) << true;
}

void OldMovieTextTest::keepsTheHeaderForm()
{
    QFETCH(QByteArray, movie);
    QFETCH(bool, longHeader);
    const std::optional<SwfReader::Movie> rewritten = rewrittenMovie(movie);
    QVERIFY(rewritten);
    QCOMPARE(tagAt(rewritten->tags, {DoActionTag})->longHeader, longHeader);
}

void OldMovieTextTest::copiesWhatHoldsNoStrings()
{
    // The size is given because the literal holds zeros, at the first of which the byte array
    // would otherwise end.
    const QByteArray shape = u16(1) + rect + QByteArray("\x01\x00\xFF\x00\x00\x00\x10\x00", 8);
    const QByteArray jpeg = u16(2) + QByteArray("\xFF\xD8\xFF\xD9", 4);
    const QByteArray ascii = tag(FrameLabelTag, string("start"));
    const QByteArray original = movie(tag(DefineShapeTag, shape) + tag(DefineBitsTag, jpeg, true) +
                                      ascii + doAction(greeting)) +
                                "after";
    // movie() stated the length without the bytes added after the end tag. It is set anew here,
    // since a movie with more bytes than its length is left alone.
    const std::optional<SwfReader::Movie> rewritten =
        rewrittenMovie(withLength(original, quint32(original.size())));
    QVERIFY(rewritten);
    // The four tags put in and the end tag that movie() adds.
    QCOMPARE(rewritten->tags.size(), 5);
    QCOMPARE(rewritten->tags[0].body, shape);
    QVERIFY(!rewritten->tags[0].longHeader);
    QCOMPARE(rewritten->tags[1].body, jpeg);
    QVERIFY(rewritten->tags[1].longHeader);
    QCOMPARE(rewritten->tags[2].body, string("start"));
    QCOMPARE(rewritten->afterEnd, QByteArray("after"));
}

void OldMovieTextTest::convertsEveryByteAsWindowsDoes()
{
    QByteArray upperHalf;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // The one byte without a character in windows-1251.
        if (byte != 0x98)
            upperHalf += char(byte);
    }
    QStringDecoder windows1251("windows-1251");
    if (!windows1251.isValid())
        QSKIP("This Qt has no windows-1251 to compare with");
    const QString expected = windows1251.decode(upperHalf);
    // Built from the raw bytes and not with push(), which would encode them once more. Each byte
    // is beyond ASCII, so each has to be converted.
    const std::optional<SwfReader::Movie> rewritten =
        rewrittenMovie(movie(doAction(action(PushAction, '\0' + upperHalf + '\0'))));
    QVERIFY(rewritten);
    QCOMPARE(stringsOf(*tagAt(rewritten->tags, {DoActionTag})), QStringList{expected});
}

// Movies that must come back byte for byte: those with nothing to convert, those of another
// version or format, and those that cannot be followed or would outgrow a field. One bad part
// leaves the whole movie alone, however many good strings it has, which is why many rows add the
// greeting.
void OldMovieTextTest::leavesOtherMoviesAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("movie");

    const QByteArray cyrillic = movie(doAction(greeting));
    QTest::newRow("ASCII only") << movie(
        doAction(push("hello")) + tag(FrameLabelTag, string("start")) + font2("Arial", ansi("Яя")) +
        fontInfo(DefineFontInfoTag, "Arial", ansi("Ж")));
    QTest::newRow("version 6") << movie(
        doAction(action(PushAction, '\0' + QStringLiteral("Привет").toUtf8() + '\0')), 6);
    QTest::newRow("version 6, compressed")
        << compressed(movie(tag(FrameLabelTag, "Начало" + QByteArray(1, '\0')), 6));
    QTest::newRow("version 5 with a tag of version 8")
        << movie(doAction(greeting) + tag(PlaceObject3Tag, u16(0) + u16(1)));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a movie") << QByteArray("GIF89a\x05\x00\x00\x00", 10);
    QTest::newRow("compressed with LZMA") << "ZWS" + cyrillic.mid(3);
    QTest::newRow("only the header") << cyrillic.left(8);
    QTest::newRow("truncated") << cyrillic.left(cyrillic.size() - 3);
    // The three bytes cut off are the end tag and the end action. With the length mended, the size
    // agrees with the header and only the last tag, now a byte short, tells of the cut.
    QTest::newRow("truncated, its length mended")
        << withLength(cyrillic.left(cyrillic.size() - 3), quint32(cyrillic.size() - 3));
    QTest::newRow("a length beyond the movie")
        << withLength(cyrillic, quint32(cyrillic.size() + 1));
    QTest::newRow("more than its length") << cyrillic + "x";
    // Only the stated length is too large; the compressed bytes are few. The row below the limit
    // is in toldFromItsHeaderWhetherItMayBeRewritten_data.
    QTest::newRow("larger than the rewriting takes")
        << withLength(compressed(cyrillic), quint32(OldMovieText::largestMovie + 1));
    QTest::newRow("compressed, holding more than its length")
        << withLength(compressed(cyrillic), quint32(cyrillic.size() - 1));
    QTest::newRow("compressed, holding less than its length")
        << withLength(compressed(cyrillic), quint32(cyrillic.size() + 1));
    QTest::newRow("compressed, cut") << compressed(cyrillic).chopped(5);
    QTest::newRow("tag longer than the movie")
        << movie(doAction(greeting) + u16(DoActionTag << 6 | 63) + u32(1000));
    QTest::newRow("string without its end")
        << movie(doAction(action(PushAction, '\0' + ansi("Привет"))));
    QTest::newRow("frame label without its end")
        << movie(doAction(greeting) + tag(FrameLabelTag, ansi("Начало")));
    QTest::newRow("push of an unknown type")
        << movie(doAction(greeting + action(PushAction, "\x0A")));
    QTest::newRow("push value past its action")
        << movie(doAction(greeting + action(PushAction, "\x07\x01\x00")));
    QTest::newRow("get url with one string") << movie(doAction(action(GetUrlAction, string("ф"))));
    QTest::newRow("action past its block")
        << movie(doAction(greeting + QByteArray("\x96\x10\x00", 3)));
    // Offset 2 lands inside the push that follows, where no action starts, so there is no action
    // for the branch to keep pointing at.
    QTest::newRow("branch into a push") << movie(doAction(branch(IfAction, 2) + greeting));
    QTest::newRow("branch before the block")
        << movie(doAction(greeting + branch(JumpAction, -100)));
    QTest::newRow("branch beyond the block") << movie(doAction(branch(JumpAction, 100) + greeting));
    QTest::newRow("function's code beyond the block")
        << movie(doAction(action(DefineFunctionAction, string("ф") + u16(0) + u16(50)) + greeting));
    // A body of 2 bytes would end inside the greeting, not between two actions.
    QTest::newRow("function's code ending in an action")
        << movie(doAction(action(DefineFunctionAction, string("ф") + u16(0) + u16(2)) + greeting));
    QTest::newRow("with beyond its function")
        << movie(doAction(function("ф", {}, action(WithAction, u16(40)) + greeting) + greeting));
    // Two parameters are announced and one is given. The first zero of the size then reads as an
    // empty second parameter, which leaves one byte where the size needs two.
    QTest::newRow("function with a parameter missing") << movie(
        doAction(action(DefineFunctionAction, string("ф") + u16(2) + string("х") + u16(0))));
    QTest::newRow("DefineFunction2") << movie(doAction(
        greeting + action(DefineFunction2Action, string("ф") + u16(0) + '\0' + u16(0) + u16(0))));
    // The payload has 40002 bytes in windows-1251 and would have 80002 in UTF-8, more than the
    // 65535 an action's length can state.
    QTest::newRow("push growing past its size")
        << movie(doAction(push(QString(40000, QChar(0x0416)))));
    // The push itself would still fit with 40002 bytes of payload, but the branch over it would
    // need an offset of 40005, and a signed 16-bit one ends at 32767.
    QTest::newRow("branch growing past its offset")
        << movie(doAction(branch(IfAction, 20005) + push(QString(20000, QChar(0x0416)))));
    QTest::newRow("font's codes wide already")
        << movie(doAction(greeting) + font2("Шрифт", u16(0x0416), {}, false, 0x04));
    // The length of the name is a single byte: 200 letters fit, their 400 bytes of UTF-8 do not.
    QTest::newRow("font's name growing past 255 bytes")
        << movie(font2(QString(200, QChar(0x0416)), ansi("Ж")));
    QTest::newRow("font information's codes wide already")
        << movie(fontInfo(DefineFontInfoTag, "Ариал", u16(0x0416), 0x01));
    // Taking off the 2 bytes of header leaves the body, and the cut removes the one code and the
    // last two bytes of the glyph, so the offset table points past the end of the tag.
    QTest::newRow("glyph past its font") << movie(
        doAction(greeting) + tag(DefineFont2Tag, font2("Шрифт", ansi("Ж")).mid(2).chopped(3)));
    QTest::newRow("text field with a font class")
        << movie(editText(0x80, 0x80, string("Arial") + u16(240) + string("ф") + string("ф")));
    // The 0x10 added to the four states says that filters belong to the record, which are of a
    // later version than 5.
    QTest::newRow("button with filters")
        << movie(tag(DefineButton2Tag, u16(2) + '\0' + u16(0) + byte(0x1F) + u16(1) + u16(1) +
                                           matrix + colourTransform + '\0') +
                 doAction(greeting));
    QTest::newRow("button whose offset misses its actions")
        << movie(button2({{0x0008, push("отпущена")}}, 1));
    // The records are empty, so the offset is 3. The only block gives a distance to a next one,
    // where a last block would have 0, and the tag ends there.
    QTest::newRow("button's conditions without the last") << movie(
        tag(DefineButton2Tag, u16(2) + '\0' + u16(3) + '\0' + u16(int(4 + greeting.size() + 1)) +
                                  u16(8) + greeting + '\0'));
    // The two bytes cut off are the empty set of events that should close the list.
    QTest::newRow("clip events without their end")
        << movie(tag(PlaceObject2Tag, clipActions({{0x0002, push("кадр")}}).mid(2).chopped(2)));
    QTest::newRow("sprite with a tag past it")
        << movie(tag(DefineSpriteTag, u16(7) + u16(1) + doAction(greeting).chopped(1)));
    QByteArray deep = doAction(greeting);
    for (int depth = 0; depth < 10; ++depth)
        deep = sprite(deep);
    QTest::newRow("sprites nested too deep") << movie(deep);
}

void OldMovieTextTest::leavesOtherMoviesAsTheyAre()
{
    // Compares the whole movie, so not even its version or its compressed form may change.
    QFETCH(QByteArray, movie);
    QCOMPARE(OldMovieText::inUnicode(movie), movie);
}

void OldMovieTextTest::toldFromItsHeaderWhetherItMayBeRewritten_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<bool>("mayBe");
    const QByteArray cyrillic = movie(doAction(greeting));
    QTest::newRow("version 5") << cyrillic << true;
    QTest::newRow("version 5, compressed") << compressed(cyrillic) << true;
    QTest::newRow("version 6") << movie(doAction(greeting), 6) << false;
    // The limit itself is still accepted, one byte more is not. Only the stated length is read
    // here, so a small movie can stand in for a huge one.
    QTest::newRow("as large as the rewriting takes")
        << withLength(compressed(cyrillic), quint32(OldMovieText::largestMovie)) << true;
    QTest::newRow("larger than the rewriting takes")
        << withLength(compressed(cyrillic), quint32(OldMovieText::largestMovie + 1)) << false;
    QTest::newRow("not a movie") << QByteArray("GIF89a\x05\x00\x00\x00", 10) << false;
    QTest::newRow("less than a header") << cyrillic.left(7) << false;
}

// Only the first bytes are read to tell a movie that the rewriting would leave as it is: such a
// movie is served as it lies, never read whole.
void OldMovieTextTest::toldFromItsHeaderWhetherItMayBeRewritten()
{
    QFETCH(QByteArray, movie);
    QFETCH(bool, mayBe);
    // Eight bytes are all it is given: signature, version and length, which a compressed movie
    // leaves readable as well.
    QCOMPARE(OldMovieText::mayBeRewritten(movie.left(8)), mayBe);
    // A no has to agree with the rewriting. A yes promises nothing, since a movie with a fitting
    // header may still turn out to be one that is left alone.
    if (!mayBe)
        QCOMPARE(OldMovieText::inUnicode(movie), movie);
}

QTEST_APPLESS_MAIN(OldMovieTextTest)
#include "OldMovieTextTest.moc"
