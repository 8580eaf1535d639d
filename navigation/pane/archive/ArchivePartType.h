#pragma once

#include <QByteArray>
#include <QByteArrayView>

class ArchivePart;

// How a part is read whose header declares no valid type. RFC 2045 reads it as plain text;
// browsers look at its first bytes, and show it as a page when they plainly start one.
class ArchivePartType
{
public:
    // Whether a Content-Type value declares a valid type: type "/" subtype, two RFC 2045 tokens
    // (comments and blanks around them allowed), of a top-level type IANA registers or an "x-"
    // one. "image/com/something" is not valid, nor is "text" or "foo/bar".
    static bool isValid(QByteArrayView contentType);
    // "text/html" when the part's body starts as browsers recognise a page (after blanks:
    // "<!DOCTYPE html", "<html", "<head", "<body", "<script", "<table", "<p", "<!--", ...),
    // "text/plain" otherwise.
    static QByteArray sniffed(const ArchivePart &part);
};
