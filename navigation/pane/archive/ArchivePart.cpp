#include "navigation/pane/archive/ArchivePart.h"

#include "navigation/pane/archive/ArchiveSource.h"
#include "navigation/pane/archive/Base64Decoder.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

#include <algorithm>

namespace {

GMimeContentEncoding gmimeEncodingOf(ArchivePart::TransferEncoding encoding)
{
    switch (encoding) {
    case ArchivePart::TransferEncoding::QuotedPrintable:
        return GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE;
    case ArchivePart::TransferEncoding::UUEncode:
        return GMIME_CONTENT_ENCODING_UUENCODE;
    case ArchivePart::TransferEncoding::Base64:
    case ArchivePart::TransferEncoding::Identity:
        break;
    }
    return GMIME_CONTENT_ENCODING_DEFAULT;
}

} // namespace

QByteArray ArchivePart::content() const
{
    return source ? source->read(contentStart, contentLength) : QByteArray();
}

QByteArray ArchivePart::body() const
{
    const QByteArray raw = content();
    if (transferEncoding == TransferEncoding::Identity)
        return raw;
    if (transferEncoding == TransferEncoding::Base64) {
        Base64Decoder decoder;
        QByteArray decoded = decoder.step(raw);
        decoded += decoder.finish();
        return decoded;
    }
    GMimeEncoding state;
    g_mime_encoding_init_decode(&state, gmimeEncodingOf(transferEncoding));
    QByteArray decoded(qsizetype(g_mime_encoding_outlen(&state, size_t(raw.size()))),
                       Qt::Uninitialized);
    const size_t length =
        g_mime_encoding_flush(&state, raw.constData(), size_t(raw.size()), decoded.data());
    decoded.truncate(qsizetype(length));
    return decoded;
}

QByteArray ArchivePart::bodyStart(qint64 length) const
{
    // Every encoding takes at most four bytes for three, and a line's end every few dozen.
    ArchivePart start = *this;
    start.contentLength = std::min(contentLength, 2 * length + 1024);
    return start.body().left(qsizetype(length));
}
