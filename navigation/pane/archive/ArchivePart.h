#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class ArchiveSource;

// One leaf of a web archive. Its content stays where the archive holds it, transfer encoding and
// all, until it is asked for: opening an archive costs no more than finding its parts.
class ArchivePart
{
public:
    enum class TransferEncoding { Identity, Base64, QuotedPrintable, UUEncode };

    QByteArray mimeType; // lower case "type/subtype"
    QByteArray charset;  // as the archive declares it; empty when it says nothing
    QString path;        // where the part lies in the archive scheme, e.g. "/http/host/page.html"
    QStringList aliases; // further paths that reach the same part, e.g. its "cid:" path
    TransferEncoding transferEncoding = TransferEncoding::Identity;
    // Where the content lies in the archive; a part without a source has no content.
    std::shared_ptr<const ArchiveSource> source;
    qint64 contentStart = 0;
    qint64 contentLength = 0;

    // The content as it stands in the archive, read from it now: of a file that shrank since it
    // was opened, what is left.
    QByteArray content() const;
    // The content with its transfer encoding undone.
    QByteArray body() const;
    // The first length bytes of the body, or fewer where it is shorter, decoded from what the
    // archive holds at its start only.
    QByteArray bodyStart(qint64 length) const;
};
