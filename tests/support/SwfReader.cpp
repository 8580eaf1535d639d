#include "support/SwfReader.h"

#include <QtEndian>

#include <algorithm>

namespace {

using Action = SwfReader::Action;
using Block = SwfReader::Block;
using Tag = SwfReader::Tag;

// Bytes and bit fields read in order; reading past the end clears good for good.
class Cursor
{
public:
    explicit Cursor(QByteArrayView bytes) : m_bytes(bytes) {}

    bool good = true;

    qsizetype at() const { return m_at; }
    qsizetype left() const { return m_bytes.size() - m_at; }
    bool done() const { return good && m_at == m_bytes.size(); }

    QByteArrayView take(qsizetype count)
    {
        m_bit = 0;
        if (!good || count < 0 || count > left()) {
            good = false;
            return {};
        }
        m_at += count;
        return m_bytes.sliced(m_at - count, count);
    }
    quint32 number(int size)
    {
        const QByteArrayView bytes = take(size);
        quint32 value = 0;
        for (qsizetype at = bytes.size() - 1; at >= 0; --at)
            value = value << 8 | quint8(bytes[at]);
        return value;
    }
    QByteArray string()
    {
        m_bit = 0;
        const qsizetype end = good ? m_bytes.indexOf('\0', m_at) : -1;
        if (end < 0) {
            good = false;
            return {};
        }
        const QByteArray string = take(end - m_at).toByteArray();
        take(1);
        return string;
    }
    QByteArrayView rest() { return take(left()); }

    quint32 bits(int count)
    {
        quint32 value = 0;
        for (int bit = 0; bit < count && good; ++bit) {
            if (m_bit == 0) {
                if (left() == 0) {
                    good = false;
                    return 0;
                }
                ++m_at;
                m_bit = 8;
            }
            --m_bit;
            value = value << 1 | ((quint8(m_bytes[m_at - 1]) >> m_bit) & 1);
        }
        return value;
    }
    void skipBits(qint64 count)
    {
        for (; count > 0 && good; count -= 16)
            bits(int(std::min<qint64>(count, 16)));
    }
    // Ends the bit fields: what follows them starts at the next byte.
    void align() { m_bit = 0; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    int m_bit = 0;
};

void skipRect(Cursor &cursor)
{
    cursor.skipBits(4 * qint64(cursor.bits(5)));
    cursor.align();
}

void skipMatrix(Cursor &cursor)
{
    if (cursor.bits(1))
        cursor.skipBits(2 * qint64(cursor.bits(5)));
    if (cursor.bits(1))
        cursor.skipBits(2 * qint64(cursor.bits(5)));
    cursor.skipBits(2 * qint64(cursor.bits(5)));
    cursor.align();
}

void skipColourTransformWithAlpha(Cursor &cursor)
{
    const bool add = cursor.bits(1);
    const bool multiply = cursor.bits(1);
    const int size = int(cursor.bits(4));
    cursor.skipBits(qint64(add + multiply) * 4 * size);
    cursor.align();
}

// A glyph: its fill and line bits, then edges and style changes up to the end record.
void skipGlyph(Cursor &cursor)
{
    const int fill = int(cursor.bits(4));
    const int line = int(cursor.bits(4));
    while (cursor.good) {
        if (cursor.bits(1)) {
            const bool straight = cursor.bits(1);
            const int size = int(cursor.bits(4)) + 2;
            if (!straight)
                cursor.skipBits(4 * size);
            else if (cursor.bits(1))
                cursor.skipBits(2 * size);
            else
                cursor.skipBits(1 + size);
            continue;
        }
        const quint32 flags = cursor.bits(5);
        if (flags == 0)
            break;
        if (flags & 0x10)
            cursor.good = false;
        if (flags & 0x01)
            cursor.skipBits(2 * qint64(cursor.bits(5)));
        for (const quint32 style : {0x02u, 0x04u})
            cursor.skipBits((flags & style) ? fill : 0);
        cursor.skipBits((flags & 0x08) ? line : 0);
    }
    cursor.align();
}

struct Pending
{
    qsizetype action;
    qsizetype to; // a byte of the block
    bool enclosed;
};

bool readPayload(Action &action, QByteArrayView payload, qsizetype next, QList<Pending> &pending,
                 qsizetype index)
{
    Cursor cursor(payload);
    switch (action.code) {
    case 0x83:
        action.strings << cursor.string() << cursor.string();
        break;
    case 0x8B:
    case 0x8C:
        action.strings << cursor.string();
        break;
    case 0x88:
        for (quint32 count = cursor.number(2); count > 0 && cursor.good; --count)
            action.strings << cursor.string();
        break;
    case 0x96:
        while (cursor.good && cursor.left() > 0) {
            const quint8 type = quint8(cursor.number(1));
            const int sizes[] = {-1, 4, 0, 0, 1, 1, 8, 4, 1, 2};
            if (type == 0)
                action.strings << cursor.string();
            else if (type < 10)
                action.rest += char(type) + cursor.take(sizes[type]).toByteArray();
            else
                return false;
        }
        break;
    case 0x9B: {
        action.strings << cursor.string();
        for (quint32 count = cursor.number(2); count > 0 && cursor.good; --count)
            action.strings << cursor.string();
        pending.append({index, next + qsizetype(cursor.number(2)), true});
        break;
    }
    case 0x94:
        pending.append({index, next + qsizetype(cursor.number(2)), true});
        break;
    case 0x99:
    case 0x9D:
        pending.append({index, next + qint16(cursor.number(2)), false});
        break;
    case 0x8E:
    case 0x8F:
        return false;
    default:
        action.rest = cursor.rest().toByteArray();
    }
    return cursor.done();
}

QList<quint16> codeTable(Cursor &cursor, qsizetype count, bool wide)
{
    QList<quint16> codes;
    for (qsizetype code = 0; code < count && cursor.good; ++code)
        codes << quint16(cursor.number(wide ? 2 : 1));
    return codes;
}

bool readBlock(Tag &tag, QByteArrayView bytes)
{
    const std::optional<Block> block = SwfReader::actions(bytes);
    if (block)
        tag.blocks << *block;
    return block.has_value();
}

void readButtonRecords(Cursor &cursor, bool withColour)
{
    for (quint32 flags = cursor.number(1); flags != 0 && cursor.good; flags = cursor.number(1)) {
        if (flags & 0x30)
            cursor.good = false;
        cursor.take(4);
        skipMatrix(cursor);
        if (withColour)
            skipColourTransformWithAlpha(cursor);
    }
}

bool readButton2(Tag &tag, Cursor &cursor)
{
    cursor.take(3);
    const qsizetype offsetAt = cursor.at();
    const quint32 offset = cursor.number(2);
    readButtonRecords(cursor, true);
    if (offset == 0)
        return true;
    if (offsetAt + qsizetype(offset) != cursor.at())
        return false;
    for (;;) {
        const quint32 size = cursor.number(2);
        tag.events << cursor.number(2);
        if (!cursor.good || (size != 0 && size < 4))
            return false;
        if (!readBlock(tag, size == 0 ? cursor.rest() : cursor.take(size - 4)))
            return false;
        if (size == 0)
            return cursor.good;
    }
}

bool readClipActions(Tag &tag, Cursor &cursor, int version)
{
    const int eventSize = version >= 6 ? 4 : 2;
    const quint32 keyPress = 0x00020000;
    cursor.take(2);
    tag.events << cursor.number(eventSize);
    for (;;) {
        const quint32 events = cursor.number(eventSize);
        if (!cursor.good)
            return false;
        tag.events << events;
        if (events == 0)
            return true;
        qsizetype size = qsizetype(cursor.number(4));
        if (events & keyPress) {
            cursor.take(1);
            --size;
        }
        if (!readBlock(tag, cursor.take(size)))
            return false;
    }
}

bool readPlaceObject2(Tag &tag, Cursor &cursor, int version)
{
    const quint32 flags = cursor.number(1);
    cursor.take((flags & 0x02) ? 4 : 2);
    if (flags & 0x04)
        skipMatrix(cursor);
    if (flags & 0x08)
        skipColourTransformWithAlpha(cursor);
    if (flags & 0x10)
        cursor.take(2);
    if (flags & 0x20)
        tag.strings << cursor.string();
    if (flags & 0x40)
        cursor.take(2);
    return !(flags & 0x80) || readClipActions(tag, cursor, version);
}

bool readEditText(Tag &tag, Cursor &cursor)
{
    cursor.take(2);
    skipRect(cursor);
    const quint32 flags = cursor.number(1);
    const quint32 flags2 = cursor.number(1);
    if (flags2 & 0x80)
        return false;
    const qsizetype fixed = ((flags & 0x01) ? 4 : 0) + ((flags & 0x04) ? 4 : 0) +
                            ((flags & 0x02) ? 2 : 0) + ((flags2 & 0x20) ? 9 : 0);
    cursor.take(fixed);
    tag.strings << cursor.string();
    if (flags & 0x80)
        tag.strings << cursor.string();
    return true;
}

bool readFont2(Tag &tag, Cursor &cursor)
{
    cursor.take(2);
    const quint32 flags = cursor.number(1);
    cursor.take(1);
    tag.strings << cursor.take(cursor.number(1)).toByteArray();
    tag.wideCodes = flags & 0x04;
    const qsizetype glyphs = cursor.number(2);
    if (glyphs == 0)
        return true;
    const int offsetSize = (flags & 0x08) ? 4 : 2;
    const qsizetype tableAt = cursor.at();
    QList<qsizetype> offsets;
    for (qsizetype offset = 0; offset <= glyphs && cursor.good; ++offset)
        offsets << cursor.number(offsetSize);
    for (qsizetype glyph = 0; glyph < glyphs && cursor.good; ++glyph) {
        tag.offsetsHold = tag.offsetsHold && offsets.value(glyph) == cursor.at() - tableAt;
        skipGlyph(cursor);
    }
    tag.offsetsHold = tag.offsetsHold && offsets.value(glyphs) == cursor.at() - tableAt;
    tag.codes = codeTable(cursor, glyphs, tag.wideCodes);
    if (!(flags & 0x80))
        return true;
    cursor.take(6 + 2 * glyphs);
    for (qsizetype glyph = 0; glyph < glyphs && cursor.good; ++glyph)
        skipRect(cursor);
    for (quint32 pairs = cursor.number(2); pairs > 0 && cursor.good; --pairs) {
        tag.codes << codeTable(cursor, 2, tag.wideCodes);
        cursor.take(2);
    }
    return true;
}

bool readFontInfo(Tag &tag, Cursor &cursor)
{
    cursor.take(2);
    tag.strings << cursor.take(cursor.number(1)).toByteArray();
    tag.wideCodes = cursor.number(1) & 0x01;
    if (tag.code == 62)
        cursor.take(1);
    const qsizetype left = cursor.left();
    if (tag.wideCodes && left % 2 != 0)
        return false;
    tag.codes = codeTable(cursor, tag.wideCodes ? left / 2 : left, tag.wideCodes);
    return true;
}

bool readAssets(Tag &tag, Cursor &cursor)
{
    if (tag.code == 57)
        tag.strings << cursor.string();
    for (quint32 count = cursor.number(2); count > 0 && cursor.good; --count) {
        cursor.take(2);
        tag.strings << cursor.string();
    }
    return true;
}

std::optional<QList<Tag>> readTags(QByteArrayView bytes, int version, QByteArray *afterEnd,
                                   int depth);

bool readBody(Tag &tag, Cursor &cursor, int version, int depth)
{
    switch (tag.code) {
    case 12:
        return readBlock(tag, cursor.rest());
    case 59:
        cursor.take(2);
        return readBlock(tag, cursor.rest());
    case 7:
        cursor.take(2);
        readButtonRecords(cursor, false);
        return readBlock(tag, cursor.rest());
    case 34:
        return readButton2(tag, cursor);
    case 26:
        return readPlaceObject2(tag, cursor, version);
    case 43:
        tag.strings << cursor.string();
        return true;
    case 37:
        return readEditText(tag, cursor);
    case 48:
        return readFont2(tag, cursor);
    case 13:
    case 62:
        return readFontInfo(tag, cursor);
    case 56:
    case 57:
        return readAssets(tag, cursor);
    case 39: {
        cursor.take(4);
        const std::optional<QList<Tag>> tags =
            readTags(cursor.rest(), version, &tag.trailing, depth);
        if (tags)
            tag.tags = *tags;
        return tags.has_value();
    }
    default:
        return true;
    }
}

std::optional<QList<Tag>> readTags(QByteArrayView bytes, int version, QByteArray *afterEnd,
                                   int depth)
{
    if (depth > 8)
        return std::nullopt;
    QList<Tag> tags;
    Cursor cursor(bytes);
    while (cursor.good && cursor.left() > 0) {
        const quint32 head = cursor.number(2);
        Tag tag;
        tag.code = int(head >> 6);
        tag.longHeader = (head & 0x3F) == 0x3F;
        tag.body = cursor.take(tag.longHeader ? cursor.number(4) : head & 0x3F).toByteArray();
        if (!cursor.good)
            return std::nullopt;
        Cursor body(tag.body);
        if (!readBody(tag, body, version, depth + 1) || !body.good)
            return std::nullopt;
        tag.trailing += body.rest().toByteArray();
        tags << tag;
        if (tag.code == 0)
            break;
    }
    *afterEnd = cursor.rest().toByteArray();
    if (!cursor.good)
        return std::nullopt;
    return tags;
}

} // namespace

std::optional<SwfReader::Movie> SwfReader::read(const QByteArray &movie)
{
    Cursor header(movie);
    const QByteArrayView signature = header.take(3);
    Movie read;
    read.version = int(header.number(1));
    const quint32 length = header.number(4);
    if (!header.good || length < 8)
        return std::nullopt;
    QByteArray data;
    if (signature == "FWS" && quint32(movie.size()) == length) {
        data = header.rest().toByteArray();
    } else if (signature == "CWS") {
        QByteArray sized(4, '\0');
        qToBigEndian(length - 8, sized.data());
        data = qUncompress(sized + header.rest().toByteArray());
        if (data.size() != qsizetype(length - 8))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    Cursor stage(data);
    skipRect(stage);
    stage.take(4);
    const std::optional<QList<Tag>> tags = readTags(stage.rest(), read.version, &read.afterEnd, 0);
    if (!stage.good || !tags)
        return std::nullopt;
    read.tags = *tags;
    return read;
}

std::optional<SwfReader::Block> SwfReader::actions(QByteArrayView block)
{
    Block actions;
    QList<qsizetype> starts;
    QList<Pending> pending;
    // The ends of the enclosed code that the actions so far lie in, innermost last.
    QList<qsizetype> enclosing;
    Cursor cursor(block);
    while (cursor.left() > 0) {
        while (!enclosing.isEmpty() && enclosing.last() <= cursor.at()) {
            if (enclosing.last() < cursor.at())
                return std::nullopt;
            enclosing.removeLast();
        }
        starts << cursor.at();
        Action action;
        action.code = int(cursor.number(1));
        if (action.code >= 0x80) {
            const QByteArrayView payload = cursor.take(cursor.number(2));
            if (!cursor.good || !readPayload(action, payload, cursor.at(), pending, actions.size()))
                return std::nullopt;
            if (!pending.isEmpty() && pending.last().action == actions.size() &&
                pending.last().enclosed) {
                if (!enclosing.isEmpty() && pending.last().to > enclosing.last())
                    return std::nullopt;
                enclosing << pending.last().to;
            }
        }
        actions << action;
    }
    for (const qsizetype end : enclosing) {
        if (end != cursor.at())
            return std::nullopt;
    }
    starts << block.size();
    for (const Pending &to : pending) {
        const auto start = std::lower_bound(starts.cbegin(), starts.cend(), to.to);
        if (start == starts.cend() || *start != to.to)
            return std::nullopt;
        actions[to.action].target = int(start - starts.cbegin());
    }
    return actions;
}
