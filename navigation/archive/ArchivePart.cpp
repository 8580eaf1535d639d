#include "navigation/archive/ArchivePart.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

namespace {

GMimeContentEncoding gmimeEncodingOf(ArchivePart::TransferEncoding encoding)
{
    switch (encoding) {
    case ArchivePart::TransferEncoding::Base64:
        return GMIME_CONTENT_ENCODING_BASE64;
    case ArchivePart::TransferEncoding::QuotedPrintable:
        return GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE;
    case ArchivePart::TransferEncoding::UUEncode:
        return GMIME_CONTENT_ENCODING_UUENCODE;
    case ArchivePart::TransferEncoding::Identity:
        break;
    }
    return GMIME_CONTENT_ENCODING_DEFAULT;
}

} // namespace

QByteArray ArchivePart::body() const
{
    // A copy even when there is nothing to undo: the content points into the archive's bytes,
    // which go when the archive goes, and a body may outlive it in a pending reply.
    if (transferEncoding == TransferEncoding::Identity)
        return QByteArray(content.constData(), content.size());
    GMimeEncoding state;
    g_mime_encoding_init_decode(&state, gmimeEncodingOf(transferEncoding));
    QByteArray decoded(qsizetype(g_mime_encoding_outlen(&state, size_t(content.size()))),
                       Qt::Uninitialized);
    const size_t length =
        g_mime_encoding_flush(&state, content.constData(), size_t(content.size()), decoded.data());
    decoded.truncate(qsizetype(length));
    return decoded;
}
