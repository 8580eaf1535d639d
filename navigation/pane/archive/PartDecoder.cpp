/*
 * Decodes content by one of three routes fixed at construction: bytes handed back as they came,
 * the base64 member, or a GMime state created for the other two encodings. step and finish leave
 * by the first two routes before they touch that state, which is null there. Pieces must come in
 * order, with finish last, as a group may span two pieces.
 */
#include "navigation/pane/archive/PartDecoder.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

namespace {

using Encoding = ArchivePart::TransferEncoding;

bool decodedByGMime(Encoding encoding)
{
    return encoding == Encoding::QuotedPrintable || encoding == Encoding::UUEncode;
}

} // namespace

PartDecoder::PartDecoder(Encoding encoding) : m_encoding(encoding)
{
    if (!decodedByGMime(encoding))
        return;
    m_gmime = std::make_unique<GMimeEncoding>();
    g_mime_encoding_init_decode(m_gmime.get(), encoding == Encoding::QuotedPrintable
                                                   ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE
                                                   : GMIME_CONTENT_ENCODING_UUENCODE);
}

// Defined here because unique_ptr needs the complete GMime struct to delete it, and the header
// only declares that struct.
PartDecoder::~PartDecoder() = default;

QByteArray PartDecoder::step(const QByteArray &input)
{
    if (m_encoding == Encoding::Identity)
        return input;
    if (m_encoding == Encoding::Base64)
        return m_base64.step(input);
    QByteArray out(qsizetype(g_mime_encoding_outlen(m_gmime.get(), size_t(input.size()))),
                   Qt::Uninitialized);
    out.truncate(qsizetype(
        g_mime_encoding_step(m_gmime.get(), input.constData(), size_t(input.size()), out.data())));
    return out;
}

QByteArray PartDecoder::finish()
{
    if (m_encoding == Encoding::Identity)
        return {};
    if (m_encoding == Encoding::Base64)
        return m_base64.finish();
    QByteArray out(qsizetype(g_mime_encoding_outlen(m_gmime.get(), 0)) + 64, Qt::Uninitialized);
    out.truncate(qsizetype(g_mime_encoding_flush(m_gmime.get(), nullptr, 0, out.data())));
    return out;
}
