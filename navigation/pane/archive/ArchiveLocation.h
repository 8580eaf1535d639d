#pragma once

#include <QString>

// Where parts of an archive lie in the archive scheme, and when two locations name the same part.
//
// A part's original URL is turned into a path that keeps its folders, so that a reference relative
// to one part, resolved by the engine in the archive scheme, lands on the path of the part it
// meant: "http://host/dir/page.html" lies at "/http/host/dir/page.html", "file:///C:/dir/a.htm"
// at "/file/localhost/C:/dir/a.htm", "cid:id" at "/cid/id", and a relative location that no base
// resolves at "/rel/..." (one virtual folder for all of them). A location with a scheme that still
// parses as no URL, as a test tool wrote "http://localhost:(port)/data/base.css", lies at
// "/raw/" followed by its exact text, and only the same text reaches it.
class ArchiveLocation
{
public:
    // The location resolved against base (which may be empty), with Windows file forms
    // ("C:\dir\a.htm", "file://C:\dir") written as file URLs.
    static QString resolve(const QString &location, const QString &base);

    // The path of a resolved location; empty for locations no part can have (data:, about:, ...).
    static QString pathOf(const QString &location);

    // The location a path stands for, as a person reads it (escapes undone): the way back from
    // pathOf, for telling which part of an archive something came from. "/rel/" paths give
    // their relative location, "/raw/" ones the exact text.
    static QString locationOf(const QString &pathAndQuery);

    // The path of the part with this Content-ID (angle brackets allowed).
    static QString pathOfContentId(const QString &contentId);

    // What two paths must share to name the same part: percent-encoding undone, and in file and
    // relative locations letter case and backslashes ignored, as Windows compares file names;
    // locations that parse as no URL compare as they are written.
    static QString keyOf(const QString &pathAndQuery);

    // The URL of a path under origin (scheme and host), percent-encoded where the path is not.
    static QByteArray urlOf(const QByteArray &origin, const QString &path);

    // Text of percent-decoded or raw 8-bit bytes: UTF-8 when they are valid UTF-8, otherwise the
    // Windows Cyrillic code page, which the archives of this course were written in.
    static QString textOf(const QByteArray &bytes);
};
