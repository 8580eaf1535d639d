#pragma once

#include <QByteArray>

class MhtmlArchive;

// Points absolute references inside an archive's documents and style sheets at the archive.
//
// Relative references need nothing: the engine resolves them in the archive scheme. But a page
// saved by Internet Explorer may name its picture "http://host/img.png" or
// "file:///C:/course/img.png", and a Chrome page names its frames and style sheets "cid:...";
// the engine would look for those on the network, on the disk or nowhere. Each such reference
// that names a part of the archive (or a folder of parts, as a <base href> does) is replaced by
// the part's URL in the archive scheme. Everything else stays byte for byte as saved.
class ArchiveReferenceRewriter
{
public:
    // origin is the archive's scheme and host, e.g. "zeran-archive://a1".
    static QByteArray rewrite(const QByteArray &text, const MhtmlArchive &archive,
                              const QByteArray &origin);

    // Whether parts of this type hold references worth rewriting.
    static bool appliesTo(const QByteArray &mimeType);
};
