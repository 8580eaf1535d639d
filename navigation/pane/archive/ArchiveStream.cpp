#include "navigation/pane/archive/ArchiveStream.h"

#include "navigation/pane/archive/ArchiveSource.h"

#include <QByteArray>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

#include <algorithm>
#include <cstring>

namespace {

struct Reading
{
    explicit Reading(std::shared_ptr<const ArchiveSource> from) : source(std::move(from)) {}

    std::shared_ptr<const ArchiveSource> source;
    QByteArray chunk;       // the bytes last read from the source
    qint64 chunkStart = 0;  // where they lie in it
    qint64 chunkLength = 0; // how many of them there are
    bool ended = false;     // the source ended before the stream's bound: the file shrank

    bool holds(qint64 position) const
    {
        return position >= chunkStart && position < chunkStart + chunkLength;
    }

    bool fill(qint64 position, qint64 end)
    {
        if (chunk.isEmpty())
            chunk.resize(qsizetype(std::min(ArchiveSource::chunkSize, end - position)));
        chunkStart = position;
        chunkLength = std::max<qint64>(source->read(position, chunk.data(), chunk.size()), 0);
        return chunkLength > 0;
    }
};

struct ZeranArchiveStream
{
    GMimeStream parent_instance;
    Reading *reading;
};

struct ZeranArchiveStreamClass
{
    GMimeStreamClass parent_class;
};

G_DEFINE_TYPE(ZeranArchiveStream, zeran_archive_stream, GMIME_TYPE_STREAM)

Reading &readingOf(GMimeStream *stream)
{
    return *G_TYPE_CHECK_INSTANCE_CAST(stream, zeran_archive_stream_get_type(), ZeranArchiveStream)
                ->reading;
}

GMimeStream *newStream(std::shared_ptr<const ArchiveSource> source, qint64 start, qint64 end)
{
    auto *stream =
        static_cast<ZeranArchiveStream *>(g_object_new(zeran_archive_stream_get_type(), nullptr));
    stream->reading = new Reading(std::move(source));
    g_mime_stream_construct(&stream->parent_instance, start, end);
    return &stream->parent_instance;
}

ssize_t readStream(GMimeStream *stream, char *buffer, size_t length)
{
    if (stream->position >= stream->bound_end)
        return -1;
    Reading &reading = readingOf(stream);
    if (!reading.holds(stream->position) && !reading.fill(stream->position, stream->bound_end)) {
        reading.ended = true;
        return 0;
    }
    const qint64 offset = stream->position - reading.chunkStart;
    const qint64 count = std::min<qint64>(
        {qint64(length), stream->bound_end - stream->position, reading.chunkLength - offset});
    std::memcpy(buffer, reading.chunk.constData() + offset, size_t(count));
    stream->position += count;
    return ssize_t(count);
}

ssize_t writeStream(GMimeStream *, const char *, size_t)
{
    return -1;
}

int doNothing(GMimeStream *)
{
    return 0;
}

gboolean isAtEnd(GMimeStream *stream)
{
    return readingOf(stream).ended || stream->position >= stream->bound_end;
}

int resetStream(GMimeStream *stream)
{
    readingOf(stream).ended = false;
    return 0;
}

gint64 seekStream(GMimeStream *stream, gint64 offset, GMimeSeekWhence whence)
{
    gint64 position = offset;
    if (whence == GMIME_STREAM_SEEK_CUR)
        position = stream->position + offset;
    else if (whence == GMIME_STREAM_SEEK_END)
        position = stream->bound_end + offset;
    if (position < stream->bound_start || position > stream->bound_end)
        return -1;
    readingOf(stream).ended = false;
    stream->position = position;
    return position;
}

gint64 tellStream(GMimeStream *stream)
{
    return stream->position;
}

gint64 lengthOf(GMimeStream *stream)
{
    return stream->bound_end - stream->bound_start;
}

// Every stream here has an end: a substream without one ends where its stream does.
GMimeStream *substreamOf(GMimeStream *stream, gint64 start, gint64 end)
{
    return newStream(readingOf(stream).source, start, end < 0 ? stream->bound_end : end);
}

void finalizeStream(GObject *object)
{
    delete reinterpret_cast<ZeranArchiveStream *>(object)->reading;
    G_OBJECT_CLASS(zeran_archive_stream_parent_class)->finalize(object);
}

void zeran_archive_stream_class_init(ZeranArchiveStreamClass *streamClass)
{
    G_OBJECT_CLASS(streamClass)->finalize = finalizeStream;
    GMimeStreamClass *base = &streamClass->parent_class;
    base->read = readStream;
    base->write = writeStream;
    base->flush = doNothing;
    base->close = doNothing;
    base->eos = isAtEnd;
    base->reset = resetStream;
    base->seek = seekStream;
    base->tell = tellStream;
    base->length = lengthOf;
    base->substream = substreamOf;
}

void zeran_archive_stream_init(ZeranArchiveStream *stream)
{
    stream->reading = nullptr;
}

} // namespace

GMimeStream *ArchiveStream::create(std::shared_ptr<const ArchiveSource> source, qint64 size)
{
    return newStream(std::move(source), 0, size);
}

std::shared_ptr<const ArchiveSource> ArchiveStream::sourceOf(GMimeStream *stream)
{
    if (!G_TYPE_CHECK_INSTANCE_TYPE(stream, zeran_archive_stream_get_type()))
        return nullptr;
    return readingOf(stream).source;
}
