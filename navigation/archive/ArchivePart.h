#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One leaf of a web archive. Its content stays as the archive holds it, transfer encoding and
// all, until it is asked for: opening an archive costs no more than finding its parts.
class ArchivePart
{
public:
    enum class TransferEncoding { Identity, Base64, QuotedPrintable, UUEncode };

    QByteArray mimeType; // lower case "type/subtype"
    QByteArray charset;  // as the archive declares it; empty when it says nothing
    QString path;        // where the part lies in the archive scheme, e.g. "/http/host/page.html"
    QStringList aliases; // further paths that reach the same part, e.g. its "cid:" path
    QByteArray content;  // as it stands in the archive; shares the archive's bytes
    TransferEncoding transferEncoding = TransferEncoding::Identity;

    // The content with its transfer encoding undone.
    QByteArray body() const;
};
