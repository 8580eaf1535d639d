/*
 * Builds a table that pairs ranges of encoded bytes with ranges of decoded bytes, then uses it to
 * decode just the chunk a position falls in. The constructor fills the table, by arithmetic for a
 * part stored as it is and otherwise by decoding each chunk to count its bytes. A caller gives a
 * position to chunkHolding and the chunk it returns to decoded, which reads the source again. The
 * table does not change after construction, so those chunk pointers last as long as the object.
 */
#include "navigation/pane/archive/PartDecoding.h"

#include "navigation/pane/archive/ArchiveSource.h"
#include "navigation/pane/archive/PartDecoder.h"

#include <algorithm>

namespace {

using Encoding = ArchivePart::TransferEncoding;

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

} // namespace

std::shared_ptr<const PartDecoding> PartDecoding::of(const ArchivePart &part, qint64 chunkSize)
{
    return std::shared_ptr<const PartDecoding>(new PartDecoding(part, chunkSize));
}

// The size is at least 1, as a step of 0 would keep the loop over an Identity part from ever
// advancing.
PartDecoding::PartDecoding(const ArchivePart &part, qint64 chunkSize)
    : m_part(part), m_chunkSize(std::max<qint64>(chunkSize, 1))
{
    if (!m_part.source || m_part.contentLength <= 0)
        return;
    switch (m_part.transferEncoding) {
    case Encoding::Identity:
        // The content is the part's bytes: chunks of it are known without reading it.
        for (qint64 at = 0; at < m_part.contentLength; at += m_chunkSize) {
            const qint64 length = std::min(m_chunkSize, m_part.contentLength - at);
            m_chunks.push_back({at, length, at, length});
        }
        m_size = m_part.contentLength;
        break;
    case Encoding::UUEncode:
        addChunk(0, m_part.contentLength);
        break;
    case Encoding::Base64:
    case Encoding::QuotedPrintable:
        cutIntoChunks();
        break;
    }
}

// Cuts at the last clean stop once a chunk's worth is scanned; base64Count carries over from
// window to window. With a chunk size of 6 and unbroken base64, the first window leaves lastClean
// at 4, so bytes 0 to 3 form a chunk and bytes 4 and 5 open the next.
void PartDecoding::cutIntoChunks()
{
    qint64 chunkStart = 0;
    qint64 lastClean = 0;
    int base64Count = 0;
    qint64 at = 0;
    bool ended = false;
    while (at < m_part.contentLength && !ended) {
        const QByteArray window = m_part.source->read(
            m_part.contentStart + at, std::min(m_chunkSize, m_part.contentLength - at));
        // A file that shrank since it was opened ends where it ends now.
        if (window.isEmpty())
            break;
        qsizetype scanned = 0;
        for (; scanned < window.size() && !ended; ++scanned) {
            const char byte = window.at(scanned);
            if (endsCleanAfter(byte, base64Count))
                lastClean = at + scanned + 1;
            // Base64's padding ends what the decoder gives: nothing after it counts.
            ended = m_part.transferEncoding == Encoding::Base64 && byte == '=';
        }
        at += scanned;
        if (at - chunkStart >= m_chunkSize && lastClean > chunkStart && !ended) {
            addChunk(chunkStart, lastClean - chunkStart);
            chunkStart = lastClean;
        }
    }
    // The tail, which may end in the middle of a group or line, or at the padding.
    if (at > chunkStart)
        addChunk(chunkStart, at - chunkStart);
}

// Whether the decoding may stop after byte and start afresh, counting base64's characters on.
bool PartDecoding::endsCleanAfter(char byte, int &base64Count) const
{
    switch (m_part.transferEncoding) {
    case Encoding::Base64:
        if (!isBase64Character(byte))
            return false;
        base64Count = (base64Count + 1) % 4;
        return base64Count == 0;
    case Encoding::QuotedPrintable:
        return byte == '\n';
    case Encoding::Identity:
    case Encoding::UUEncode:
        break;
    }
    return false;
}

// Must be called in encoded order: the running m_size becomes the chunk's decodedStart, and
// chunkHolding's binary search needs those starts ascending.
void PartDecoding::addChunk(qint64 encodedStart, qint64 encodedLength)
{
    Chunk chunk{encodedStart, encodedLength, m_size, 0};
    decode(encodedStart, encodedLength,
           [&chunk](const QByteArray &bytes) { chunk.decodedLength += bytes.size(); });
    m_size += chunk.decodedLength;
    m_chunks.push_back(chunk);
}

const PartDecoding::Chunk *PartDecoding::chunkHolding(qint64 position) const
{
    // Finds the first chunk that starts after position, then steps back one. With chunks at 0 and
    // 100, the second 50 long, position 120 gives the second and 150 gives null. Where an empty
    // chunk shares its start with the next, the later one is taken.
    const auto after =
        std::upper_bound(m_chunks.begin(), m_chunks.end(), position,
                         [](qint64 at, const Chunk &chunk) { return at < chunk.decodedStart; });
    if (after == m_chunks.begin())
        return nullptr;
    const Chunk &chunk = *(after - 1);
    return position < chunk.decodedStart + chunk.decodedLength ? &chunk : nullptr;
}

QByteArray PartDecoding::decoded(const Chunk &chunk) const
{
    QByteArray bytes;
    bytes.reserve(qsizetype(chunk.decodedLength));
    decode(chunk.encodedStart, chunk.encodedLength,
           [&bytes](const QByteArray &piece) { bytes.append(piece); });
    return bytes;
}

void PartDecoding::decode(qint64 start, qint64 length,
                          const std::function<void(const QByteArray &)> &sink) const
{
    PartDecoder decoder(m_part.transferEncoding);
    for (qint64 at = start; at < start + length;) {
        const QByteArray window = m_part.source->read(m_part.contentStart + at,
                                                      std::min(m_chunkSize, start + length - at));
        if (window.isEmpty())
            break;
        at += window.size();
        sink(decoder.step(window));
    }
    sink(decoder.finish());
}
