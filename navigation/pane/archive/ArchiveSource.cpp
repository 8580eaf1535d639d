#include "navigation/pane/archive/ArchiveSource.h"

ArchiveSource::ArchiveSource(std::unique_ptr<QIODevice> device) : m_device(std::move(device)) {}

qint64 ArchiveSource::read(qint64 start, char *into, qint64 length) const
{
    // Every read says where it starts: parts are served in any order, and a seek and its read
    // must not be split by another reader.
    const std::lock_guard lock(m_reading);
    if (start < 0 || start > m_device->size() || !m_device->seek(start))
        return 0;
    qint64 total = 0;
    while (total < length) {
        const qint64 got = m_device->read(into + total, length - total);
        if (got <= 0)
            return total == 0 && got < 0 ? -1 : total;
        total += got;
    }
    return total;
}

QByteArray ArchiveSource::read(qint64 start, qint64 length) const
{
    QByteArray bytes(qsizetype(std::max<qint64>(length, 0)), Qt::Uninitialized);
    bytes.truncate(qsizetype(std::max<qint64>(read(start, bytes.data(), length), 0)));
    return bytes;
}
