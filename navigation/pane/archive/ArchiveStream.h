#pragma once

#include <QtGlobal>

#include <memory>

class ArchiveSource;
typedef struct _GMimeStream GMimeStream;

// A GMime stream over an archive's source. GMime's parser asks for 4 KiB at a time; this stream
// reads the source a chunk at a time instead, since a call to the system for every 4 KiB costs
// more than the parse. The parser keeps each part's content as a substream, which here is
// a range of the same source: nothing of a part is read until it is served.
class ArchiveStream
{
public:
    // A new stream (the caller owns its reference) over the first size bytes of the source.
    static GMimeStream *create(std::shared_ptr<const ArchiveSource> source, qint64 size);
    // The source of a stream made here or cut from one, or null for any other stream.
    static std::shared_ptr<const ArchiveSource> sourceOf(GMimeStream *stream);
};
