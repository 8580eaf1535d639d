#pragma once

#include <QLatin1String>
#include <QStringView>

// The small steps of the rewriters' forward scans. White space and word characters are ASCII
// only, as the old engine's style and markup parsers read them.
class TextScan
{
public:
    // Tab, line feed, vertical tab, form feed, carriage return or space.
    static bool isSpace(QChar c);
    static bool isLetter(QChar c);
    static bool isDigit(QChar c);
    // A letter, a digit or "_".
    static bool isWordCharacter(QChar c);

    // The first index at or after from that holds no white space (the text's size if none).
    static qsizetype skipSpace(QStringView text, qsizetype from);
    // The first index at or after from that holds no digit (the text's size if none).
    static qsizetype skipDigits(QStringView text, qsizetype from);
    // Whether word lies at index at, in any letter case (of its ASCII letters).
    static bool hasAt(QStringView text, qsizetype at, QLatin1String word);
    // The first index at or after from where word lies, in any letter case; -1 if none. Much
    // quicker than a search that folds the case of every character.
    static qsizetype find(QStringView text, QLatin1String word, qsizetype from);
    // Whether a name may start at index at: neither "-" nor a word character comes before it.
    static bool startsName(QStringView text, qsizetype at);
};
