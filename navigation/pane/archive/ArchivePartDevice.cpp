#include "navigation/pane/archive/ArchivePartDevice.h"

#include <algorithm>
#include <cstring>

ArchivePartDevice::ArchivePartDevice(std::shared_ptr<const PartDecoding> decoding, QObject *parent)
    : QIODevice(parent), m_decoding(std::move(decoding))
{}

qint64 ArchivePartDevice::size() const
{
    return m_decoding->size();
}

qint64 ArchivePartDevice::readData(char *data, qint64 maxSize)
{
    qint64 total = 0;
    while (total < maxSize) {
        const qint64 position = pos() + total;
        const PartDecoding::Chunk *chunk = m_decoding->chunkHolding(position);
        if (!chunk)
            break;
        if (chunk != m_chunk) {
            m_decoded = m_decoding->decoded(*chunk);
            m_chunk = chunk;
        }
        const qint64 offset = position - chunk->decodedStart;
        // A file that shrank since the archive was opened decodes to less than it did.
        if (offset >= m_decoded.size())
            break;
        const qint64 count = std::min(maxSize - total, qint64(m_decoded.size()) - offset);
        std::memcpy(data + total, m_decoded.constData() + offset, size_t(count));
        total += count;
    }
    return total;
}

qint64 ArchivePartDevice::writeData(const char *, qint64)
{
    return -1;
}
