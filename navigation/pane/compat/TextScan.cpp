#include "navigation/pane/compat/TextScan.h"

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
    // The first character is searched for by the library in one pass over the text: a letter
    // in either case, anything else as it is (which the library reads many characters at a
    // time).
    const QChar first = word.at(0);
    const Qt::CaseSensitivity cases = isLetter(first) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype at = from; (at = text.indexOf(first, at, cases)) >= 0; ++at) {
        if (hasAt(text, at, word))
            return at;
    }
    return -1;
}

bool TextScan::startsName(QStringView text, qsizetype at)
{
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    return before != QLatin1Char('-') && !isWordCharacter(before);
}
