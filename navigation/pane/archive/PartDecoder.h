#pragma once

#include "navigation/pane/archive/ArchivePart.h"
#include "navigation/pane/archive/Base64Decoder.h"

#include <QByteArray>

#include <memory>

struct _GMimeEncoding;

// The content of a part decoded a piece at a time, whatever its transfer encoding: base64 by
// Base64Decoder, quoted-printable and uuencoding by GMime, the rest as it is. Decoding the
// pieces one after the other gives what decoding the whole gives.
class PartDecoder
{
public:
    explicit PartDecoder(ArchivePart::TransferEncoding encoding);
    ~PartDecoder();
    PartDecoder(const PartDecoder &) = delete;
    PartDecoder &operator=(const PartDecoder &) = delete;

    // The bytes that input completes.
    QByteArray step(const QByteArray &input);
    // What the decoding still held once the content has ended.
    QByteArray finish();

private:
    ArchivePart::TransferEncoding m_encoding;
    Base64Decoder m_base64;
    std::unique_ptr<_GMimeEncoding> m_gmime;
};
