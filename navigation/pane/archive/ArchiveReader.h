#pragma once

#include "navigation/pane/archive/ArchiveReadResult.h"

#include <QByteArray>
#include <QString>

// Reads a web archive (MHTML, RFC 2557): GMime takes the MIME structure apart and undoes the
// transfer encodings; this class adds what RFC 2557 puts on top (root part, part locations,
// Content-ID) and says what is wrong with a file that is no usable archive. A file is not copied
// into memory: the archive keeps it open and its parts read their ranges of it when served.
class ArchiveReader
{
public:
    // Larger files are refused before they are read, so that no file can take memory unbounded.
    static constexpr qint64 maximumSize = 128 * 1024 * 1024;
    // GMime builds an object of a kilobyte or more for every part, and a file of nothing but
    // boundaries would cost seconds and gigabytes for each megabyte; no saved page comes near
    // this many lines that may start a part.
    static constexpr qsizetype maximumPartLines = 20000;

    static ArchiveReadResult readFile(const QString &path);
    // Bytes in memory; the archive shares them as any copy of a QByteArray does.
    static ArchiveReadResult read(const QByteArray &bytes);
};
