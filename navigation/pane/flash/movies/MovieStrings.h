#pragma once

#include "navigation/pane/flash/movies/MovieInput.h"
#include "navigation/pane/flash/movies/MovieOutput.h"

#include <QByteArray>

// The strings of a movie made on a Russian Windows, whose ANSI code page windows-1251 the movies
// of Flash 5 and before hold their text in, made UTF-8; and whether any of them held more than
// ASCII, which alone makes a movie worth rewriting.
class MovieStrings
{
public:
    QByteArray utf8(QByteArrayView ansi);
    // Reads a string that ends in a zero and writes it in UTF-8, its zero too.
    void rewrite(MovieInput &input, MovieOutput &output);
    bool anyBeyondAscii() const { return m_beyondAscii; }

    // The character of one windows-1251 byte, for font code tables.
    static char16_t unicode(quint8 ansi);

private:
    bool m_beyondAscii = false;
};
