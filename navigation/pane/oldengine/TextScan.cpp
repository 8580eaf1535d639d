#include "navigation/pane/oldengine/TextScan.h"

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
    return at >= 0 && at <= text.size() - word.size() &&
           text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool TextScan::startsName(QStringView text, qsizetype at)
{
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    return before != QLatin1Char('-') && !isWordCharacter(before);
}
