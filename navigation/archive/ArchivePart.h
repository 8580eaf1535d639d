#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One leaf of a web archive, decoded and ready to be served.
struct ArchivePart
{
    QByteArray mimeType; // lower case "type/subtype"
    QByteArray charset;  // as the archive declares it; empty when it says nothing
    QByteArray body;     // the content with its transfer encoding undone
    QString path;        // where the part lies in the archive scheme, e.g. "/http/host/page.html"
    QStringList aliases; // further paths that reach the same part, e.g. its "cid:" path
};
