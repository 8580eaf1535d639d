// libFuzzer entry: any bytes as a movie, and as the tags of a movie of version 5 (whose header
// the fuzzer then need not find), a short input also repeated. What comes back is the movie as
// it was, or a movie of version 6 that a second rewriting leaves as it is and that reads whole
// (tests/support/SwfReader.h) with the same tags and actions in the same places: each branch
// lands on the action it landed on, and each string holds the characters of its bytes.
#include "FuzzInput.h"
#include "navigation/pane/flash/movies/OldMovieText.h"
#include "support/SwfReader.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

using Tag = SwfReader::Tag;

// The tags read for their content; any other tag's body is copied.
bool isRead(int code)
{
    for (const int read : {7, 12, 13, 26, 34, 37, 39, 43, 48, 56, 57, 59, 62}) {
        if (code == read)
            return true;
    }
    return false;
}

QByteArray movieOf(const QByteArray &tags)
{
    // No stage, 12 frames a second, one frame.
    const QByteArray body = QByteArray("\x00\x00\x0C\x01\x00", 5) + tags;
    char length[4];
    qToLittleEndian(quint32(8 + body.size()), length);
    return "FWS\x05" + QByteArray(length, 4) + body;
}

// A string of windows-1251 bytes as UTF-8: a character for each byte, the same for ASCII.
bool sameString(const QByteArray &before, const QByteArray &after)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(after);
    if (utf8.hasError() || decoded.size() != before.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        const bool ascii = quint8(before[at]) < 0x80;
        if (ascii ? decoded[at] != QChar(before[at]) : decoded[at].unicode() < 0x80)
            return false;
    }
    return true;
}

bool sameStrings(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (!sameString(before[at], after[at]))
            return false;
    }
    return true;
}

bool sameBlock(const SwfReader::Block &before, const SwfReader::Block &after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (before[at].code != after[at].code || before[at].rest != after[at].rest ||
            before[at].target != after[at].target ||
            !sameStrings(before[at].strings, after[at].strings))
            return false;
    }
    return true;
}

bool sameCodes(const QList<quint16> &before, const QList<quint16> &after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (before[at] < 0x80 ? after[at] != before[at] : after[at] < 0x80)
            return false;
    }
    return true;
}

bool sameTags(const QList<Tag> &before, const QList<Tag> &after);

bool sameTag(const Tag &before, const Tag &after)
{
    if (before.code != after.code)
        return false;
    if (!isRead(before.code))
        return before.body == after.body && before.longHeader == after.longHeader;
    // What follows a frame label would make it a named anchor in version 6.
    const bool trailingKept =
        before.code == 43 ? after.trailing.isEmpty() : before.trailing == after.trailing;
    const bool widened = after.codes.isEmpty() || after.wideCodes;
    if (!trailingKept || !widened || before.events != after.events ||
        before.offsetsHold != after.offsetsHold || before.blocks.size() != after.blocks.size() ||
        !sameStrings(before.strings, after.strings) || !sameCodes(before.codes, after.codes) ||
        !sameTags(before.tags, after.tags))
        return false;
    for (qsizetype at = 0; at < before.blocks.size(); ++at) {
        if (!sameBlock(before.blocks[at], after.blocks[at]))
            return false;
    }
    return true;
}

bool sameTags(const QList<Tag> &before, const QList<Tag> &after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (!sameTag(before[at], after[at]))
            return false;
    }
    return true;
}

void rewrite(const QByteArray &movie)
{
    const QByteArray unicode = OldMovieText::inUnicode(movie);
    if (unicode == movie)
        return;
    if (OldMovieText::inUnicode(unicode) != unicode)
        __builtin_trap();
    const std::optional<SwfReader::Movie> before = SwfReader::read(movie);
    const std::optional<SwfReader::Movie> after = SwfReader::read(unicode);
    if (!before || !after || after->version != 6 || before->afterEnd != after->afterEnd ||
        !sameTags(before->tags, after->tags))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    rewrite(input);
    rewrite(movieOf(input));
    const QByteArray tiled = FuzzInput::tiled(input);
    if (!tiled.isEmpty())
        rewrite(movieOf(tiled));
    return 0;
}
