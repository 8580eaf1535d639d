/*
 * Turns a whole movie into one of version 6, or gives it back untouched. The header is checked
 * first, then the data after it is taken directly or inflated, the stage's fields are stepped
 * over, and OldMovieTags rewrites the rest with a MovieStrings that also notes whether any string
 * went beyond ASCII. Every refusal on the way is a nullopt from rewritten, which inUnicode answers
 * with the original bytes.
 */
#include "navigation/pane/flash/movies/OldMovieText.h"

#include "navigation/pane/flash/movies/MovieInput.h"
#include "navigation/pane/flash/movies/MovieOutput.h"
#include "navigation/pane/flash/movies/MovieRecords.h"
#include "navigation/pane/flash/movies/MovieStrings.h"
#include "navigation/pane/flash/movies/OldMovieTags.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>

namespace {

constexpr quint8 lastAnsiVersion = 5;
constexpr quint8 unicodeVersion = 6;
// The signature, the version and the length.
constexpr qsizetype headerSize = 8;

} // namespace

bool OldMovieText::mayBeRewritten(QByteArrayView header)
{
    MovieInput input(header);
    const QByteArrayView signature = input.bytes(3);
    const quint8 version = input.u8();
    const quint32 length = input.u32();
    return !input.failed() && (signature == "FWS" || signature == "CWS") &&
           version <= lastAnsiVersion && length >= headerSize && length <= largestMovie;
}

qint64 OldMovieText::inflatedSize(QByteArrayView header)
{
    MovieInput input(header);
    input.bytes(4);
    const quint32 length = input.u32();
    return input.failed() ? 0 : qint64(length);
}

QByteArray OldMovieText::inUnicode(const QByteArray &movie)
{
    const std::optional<QByteArray> unicode = rewritten(movie);
    return unicode ? *unicode : movie;
}

std::optional<QByteArray> OldMovieText::rewritten(const QByteArray &movie)
{
    MovieInput header(movie);
    const QByteArrayView signature = header.bytes(3);
    const quint8 version = header.u8();
    const quint32 length = header.u32();
    // A length below 8 would make the size passed to inflated negative, and the upper bound keeps
    // a header from asking for a huge buffer.
    if (header.failed() || version > lastAnsiVersion || length < headerSize ||
        length > largestMovie)
        return std::nullopt;
    // data is only a view, into movie or into inflatedData, so inflatedData is declared out here
    // to outlive the branch that fills it.
    QByteArray inflatedData;
    QByteArrayView data;
    if (signature == "FWS" && movie.size() == qsizetype(length)) {
        data = header.rest();
    } else if (signature == "CWS") {
        const std::optional<QByteArray> uncompressed = inflated(header.rest(), length - headerSize);
        if (!uncompressed)
            return std::nullopt;
        inflatedData = *uncompressed;
        data = inflatedData;
    } else {
        return std::nullopt;
    }

    // The stage's size, the frame rate and the frame count come before the tags.
    MovieInput input(data);
    MovieRecords::skipRect(input);
    input.bytes(4);
    const QByteArrayView stage = input.since(0);
    MovieStrings strings;
    OldMovieTags tags(strings);
    const std::optional<QByteArray> unicodeTags = tags.inUnicode(input.rest());
    // anyBeyondAscii is asked only after the tags have been gone through, since that is when
    // strings meets the text.
    if (input.failed() || !unicodeTags || !strings.anyBeyondAscii())
        return std::nullopt;
    MovieOutput output;
    output.append("FWS");
    output.append8(unicodeVersion);
    // The length counts the header too: a stage of 13 bytes and tags of 1000 give 8 + 13 + 1000 =
    // 1021.
    output.append32(quint32(headerSize + stage.size() + unicodeTags->size()));
    output.append(stage);
    output.append(*unicodeTags);
    return output.take();
}

std::optional<QByteArray> OldMovieText::inflated(QByteArrayView compressed, qsizetype size)
{
    if (compressed.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return std::nullopt;
    // Inflated into exactly the size the header gives: a stream that holds more is not the
    // movie's, however much it would hold.
    QByteArray data(size, Qt::Uninitialized);
    // Zeroed fields make zlib use its own allocator and start with no input.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<const Bytef *>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(data.data());
    stream.avail_out = uInt(size);
    // One call must do it all. A stream that ends early leaves total_out below size, and one that
    // holds more never reaches Z_STREAM_END; both are refused, so no uninitialized byte of data
    // gets out.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == uLong(size);
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return data;
}
