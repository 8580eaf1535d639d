#pragma once

#include <QByteArray>

// The big-endian numbers a TrueType or OpenType font is made of, read and written within the
// bytes that hold them. A number that would reach past the end reads as 0, so that a cut font
// reads as one whose tables and names are empty, which its readers then leave alone.
class FontBytes
{
public:
    static quint16 read16(const QByteArray &bytes, qsizetype at);
    static quint32 read32(const QByteArray &bytes, qsizetype at);

    static void append16(QByteArray &bytes, quint16 value);
    static void append32(QByteArray &bytes, quint32 value);
    // Writes value over the four bytes at at, when they are there.
    static void put32(QByteArray &bytes, qsizetype at, quint32 value);

private:
    static bool holds(const QByteArray &bytes, qsizetype at, qsizetype size);
};
