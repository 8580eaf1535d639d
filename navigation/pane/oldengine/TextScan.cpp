#include "navigation/pane/oldengine/TextScan.h"

namespace {

// Whether c is w, or w in the other case when w is an ASCII letter.
bool sameLetter(char16_t c, char16_t w)
{
    if (c == w)
        return true;
    const char16_t lower = w | 0x20;
    return lower >= u'a' && lower <= u'z' && (c | 0x20) == lower;
}

} // namespace

bool TextScan::isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool TextScan::isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool TextScan::isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool TextScan::isWordCharacter(QChar c)
{
    return isLetter(c) || isDigit(c) || c == QLatin1Char('_');
}

qsizetype TextScan::skipSpace(QStringView text, qsizetype from)
{
    while (from < text.size() && isSpace(text.at(from)))
        ++from;
    return from;
}

qsizetype TextScan::skipDigits(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text.at(from)))
        ++from;
    return from;
}

bool TextScan::hasAt(QStringView text, qsizetype at, QLatin1String word)
{
    if (at < 0 || at > text.size() - word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (!sameLetter(text.at(at + i).unicode(), word.at(i).unicode()))
            return false;
    }
    return true;
}

qsizetype TextScan::find(QStringView text, QLatin1String word, qsizetype from)
{
    if (word.isEmpty() || from < 0)
        return -1;
    // The first character is searched for by the library, which reads many characters at a
    // time; a letter in both its cases, the other case only up to where the one was found, so
    // that no character is read twice.
    const char16_t first = word.at(0).unicode();
    const bool letter = isLetter(QChar(first));
    const QChar lower(letter ? char16_t(first | 0x20) : first);
    const QChar upper(letter ? char16_t(first & ~0x20) : first);
    for (qsizetype at = from;;) {
        qsizetype next = text.indexOf(lower, at);
        if (letter) {
            const qsizetype other = text.first(next < 0 ? text.size() : next).indexOf(upper, at);
            if (other >= 0)
                next = other;
        }
        if (next < 0 || hasAt(text, next, word))
            return next;
        at = next + 1;
    }
}

bool TextScan::startsName(QStringView text, qsizetype at)
{
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    return before != QLatin1Char('-') && !isWordCharacter(before);
}
