#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Flash movies of version 5 and before hold their strings in the ANSI code page of the Windows
// they were made on, which for the course's movies of Flash 5 on a Russian Windows is
// windows-1251, while the emulator reads every such string as windows-1252; from version 6 on,
// strings are UTF-8. A movie of version 5 or before with a string beyond ASCII is given as a
// movie of version 6 whose strings (of actions, frame labels, text fields, font names, placed
// objects' names, exported and imported names, in sprites too) are UTF-8 and whose font code
// tables are Unicode, with every size and offset that follows from their lengths mended
// (OldMovieTags, OldMovieActions, OldMovieFonts, OldMovieButtons). It is written uncompressed:
// the program hands it to the emulator from memory, where compressing it again only costs time.
//
// Version 6 changes little else for the movie's scripts. Names stay case-insensitive, and
// undefined still reads as "" and as 0; both changed only with version 7. Clip events are
// written in the 32 bits of version 6, with none of the events it added. What does change:
// ord and its multibyte form give the Unicode code of a letter (1055 for "П") where Flash 5 on
// a Russian Windows gave its windows-1251 byte (207), and chr makes a character of a code the
// same way, so a script that counts with the codes of Cyrillic letters gets other numbers or
// letters; text that a movie loads as it plays (loadVariables, XML) is read as UTF-8 rather
// than in the system's code page; and the names that Flash 6 gave its built-in objects are
// there for the movie's scripts to see, though a script's own variable of such a name still
// reads as its own.
//
// Any other movie comes back as it is, byte for byte: one of version 6 or later, one whose
// strings are all ASCII, one larger than largestMovie uncompressed, one that is not
// whole as the format has it (not a movie, truncated, a length that is not the movie's, a string
// without its end, a record or an action running past what holds it, a branch that does not land on
// an action), and one that cannot be rewritten exactly: a size that would outgrow its field,
// code tables that are wide already, or the tags and actions of later versions that hold
// strings or code (PlaceObject3, DefineFunction2, Try and the like).
class OldMovieText
{
public:
    // The largest movie rewritten, inflated: Flash 5 movies made for a lesson come to a few
    // megabytes.
    static constexpr qint64 largestMovie = 16 * 1024 * 1024;

    static QByteArray inUnicode(const QByteArray &movie);
    // Whether a movie that begins with header (its first 8 bytes) may come back rewritten: one
    // of version 5 or before no larger inflated than largestMovie. Any other comes
    // back as it is, and need not be read whole.
    static bool mayBeRewritten(QByteArrayView header);
    // The movie's size inflated, as its header gives it; 0 for no header.
    static qint64 inflatedSize(QByteArrayView header);

private:
    static std::optional<QByteArray> rewritten(const QByteArray &movie);
    // The movie after its first 8 bytes, inflated to the size that they give.
    static std::optional<QByteArray> inflated(QByteArrayView compressed, qsizetype size);
};
