#pragma once

#include "navigation/pane/archive/ArchivePart.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// Where the decoded bytes of one part of an archive lie in its encoded content, found by one
// pass over the part that keeps nothing of it. The content is cut into chunks where the
// decoding starts afresh (after a whole group of four for base64, up to its padding, which ends
// what the decoder gives; after a line for quoted-printable), so that any chunk decodes alone
// to what the whole part decoded at once gives there: a read anywhere in the part decodes the
// chunk that holds it and no more. A part of any size is then served at a fixed cost in memory,
// and the engine may ask for any range of it. A part stored as it is needs no pass; a uuencoded
// part, which no archive tool of that time wrote for more than a few kilobytes, is one chunk.
class PartDecoding
{
public:
    // Encoded bytes a chunk, about.
    static constexpr qint64 defaultChunkSize = 256 * 1024;

    // The decoding of part, found now (a pass over the whole part, unless it is stored as it is).
    // Chunks of another size serve the fuzzer, whose inputs are small.
    static std::shared_ptr<const PartDecoding> of(const ArchivePart &part,
                                                  qint64 chunkSize = defaultChunkSize);

    qint64 size() const { return m_size; }

    struct Chunk
    {
        qint64 encodedStart = 0;
        qint64 encodedLength = 0;
        qint64 decodedStart = 0;
        qint64 decodedLength = 0;
    };
    // The chunk whose decoded bytes hold position, or null beyond the end.
    const Chunk *chunkHolding(qint64 position) const;
    // The chunk's decoded bytes, read from the archive now.
    QByteArray decoded(const Chunk &chunk) const;

private:
    PartDecoding(const ArchivePart &part, qint64 chunkSize);
    void cutIntoChunks();
    void addChunk(qint64 encodedStart, qint64 encodedLength);
    bool endsCleanAfter(char byte, int &base64Count) const;
    // Decodes the encoded bytes from start, length of them, a window at a time into sink.
    void decode(qint64 start, qint64 length,
                const std::function<void(const QByteArray &)> &sink) const;

    ArchivePart m_part;
    qint64 m_chunkSize;
    std::vector<Chunk> m_chunks;
    qint64 m_size = 0;
};
