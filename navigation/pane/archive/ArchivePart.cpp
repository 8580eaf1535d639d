#include "navigation/pane/archive/ArchivePart.h"

#include "navigation/pane/archive/ArchiveSource.h"
#include "navigation/pane/archive/PartDecoder.h"

#include <algorithm>

QByteArray ArchivePart::content() const
{
    return source ? source->read(contentStart, contentLength) : QByteArray();
}

QByteArray ArchivePart::body() const
{
    PartDecoder decoder(transferEncoding);
    QByteArray decoded = decoder.step(content());
    decoded += decoder.finish();
    return decoded;
}

QByteArray ArchivePart::bodyStart(qint64 length) const
{
    // Every encoding takes at most four bytes for three, and a line's end every few dozen.
    ArchivePart start = *this;
    start.contentLength = std::min(contentLength, 2 * length + 1024);
    return start.body().left(qsizetype(length));
}
