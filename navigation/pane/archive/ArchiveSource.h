#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <mutex>

// The bytes of one web archive: the file it was opened from, kept open, or bytes in memory.
// Parts keep ranges of it and read them only when they are served, so an archive that is shown
// holds no copy of its file.
class ArchiveSource
{
public:
    // Reads go to the file this much at a time, through one buffer reused for the whole file: on
    // a virtual machine every call to the system, and every page of fresh memory, costs
    // microseconds.
    static constexpr qint64 chunkSize = 256 * 1024;

    // device: open for reading, and seekable.
    explicit ArchiveSource(std::unique_ptr<QIODevice> device);

    // Up to length bytes from start into the buffer: fewer where the source ends sooner (a file
    // that shrank after it was opened), -1 when nothing could be read for an error.
    qint64 read(qint64 start, char *into, qint64 length) const;
    // The bytes from start, as many of length as can be read.
    QByteArray read(qint64 start, qint64 length) const;

private:
    std::unique_ptr<QIODevice> m_device;
    mutable std::mutex m_reading;
};
