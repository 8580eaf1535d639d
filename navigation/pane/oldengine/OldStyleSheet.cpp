#include "navigation/pane/oldengine/OldStyleSheet.h"

#include "navigation/pane/oldengine/ForwardSearch.h"
#include "navigation/pane/oldengine/TextScan.h"

namespace {
// Where an "expression(" that opens at from ends: the index after its closing parenthesis,
// with nested parentheses and quoted strings skipped; -1 when it never closes.
qsizetype endOfCall(const QString &css, qsizetype from)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = from; i < css.size(); ++i) {
        const QChar c = css.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// Whether "opacity", white space, "=", white space and a digit lie at at; the index of the digit,
// or -1.
qsizetype opacityDigitsAt(QStringView text, qsizetype at)
{
    if (!TextScan::hasAt(text, at, QLatin1String("opacity")))
        return -1;
    const qsizetype equals = TextScan::skipSpace(text, at + 7);
    if (!TextScan::hasAt(text, equals, QLatin1String("=")))
        return -1;
    const qsizetype digits = TextScan::skipSpace(text, equals + 1);
    return digits < text.size() && TextScan::isDigit(text.at(digits)) ? digits : -1;
}

// The opacity of an "alpha(...)" filter: the last "opacity=N" inside the first alpha's
// parentheses that has one, which end at the first ")".
QString opacityOf(QStringView filter)
{
    for (qsizetype at = 0;
         (at = filter.indexOf(QLatin1String("alpha"), at, Qt::CaseInsensitive)) >= 0;) {
        const qsizetype open = TextScan::skipSpace(filter, at + 5);
        if (!TextScan::hasAt(filter, open, QLatin1String("("))) {
            ++at;
            continue;
        }
        qsizetype close = filter.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0)
            close = filter.size();
        const QStringView inside = filter.first(close);
        qsizetype digits = -1;
        for (qsizetype word = open + 1;
             (word = inside.indexOf(QLatin1String("opacity"), word, Qt::CaseInsensitive)) >= 0;
             ++word) {
            const qsizetype found = opacityDigitsAt(filter, word);
            if (found >= 0)
                digits = found;
        }
        if (digits >= 0) {
            const int value =
                filter.sliced(digits, TextScan::skipDigits(filter, digits) - digits).toInt();
            return QString::number(qBound(0, value, 100) / 100.0);
        }
        // An alpha inside these parentheses finds no more in them.
        at = close + 1;
    }
    return {};
}

// The index of the "(" of "name: expression(" when such a declaration starts at at; the name ends
// at *nameEnd.
qsizetype expressionOpening(QStringView css, qsizetype at, qsizetype *nameEnd)
{
    if (!TextScan::isLetter(css.at(at)) || !TextScan::startsName(css, at))
        return -1;
    qsizetype end = at + 1;
    while (end < css.size() && (TextScan::isLetter(css.at(end)) || css.at(end) == QLatin1Char('-')))
        ++end;
    *nameEnd = end;
    const qsizetype colon = TextScan::skipSpace(css, end);
    if (!TextScan::hasAt(css, colon, QLatin1String(":")))
        return -1;
    const qsizetype word = TextScan::skipSpace(css, colon + 1);
    if (!TextScan::hasAt(css, word, QLatin1String("expression")))
        return -1;
    const qsizetype open = TextScan::skipSpace(css, word + 10);
    return TextScan::hasAt(css, open, QLatin1String("(")) ? open : -1;
}

// The index after the value of "filter:" when the declaration starts at at (the value runs to
// ";" or "}" and ends with its last character that is no white space); the value starts at
// *valueStart. -1 when no such declaration starts there or its value is empty.
qsizetype filterValueEnd(QStringView css, qsizetype at, qsizetype *valueStart)
{
    if (!TextScan::startsName(css, at) || !TextScan::hasAt(css, at, QLatin1String("filter")))
        return -1;
    const qsizetype colon = TextScan::skipSpace(css, at + 6);
    if (!TextScan::hasAt(css, colon, QLatin1String(":")))
        return -1;
    const qsizetype start = TextScan::skipSpace(css, colon + 1);
    qsizetype end = start;
    qsizetype valueEnd = -1;
    for (; end < css.size() && css.at(end) != QLatin1Char(';') && css.at(end) != QLatin1Char('}');
         ++end) {
        if (!TextScan::isSpace(css.at(end)))
            valueEnd = end + 1;
    }
    *valueStart = start;
    return valueEnd;
}

} // namespace

bool OldStyleSheet::needsRewrite(const QString &css)
{
    return css.contains(QLatin1String("filter"), Qt::CaseInsensitive) ||
           css.contains(QLatin1String("expression"), Qt::CaseInsensitive) ||
           css.contains(QLatin1String("behavior"), Qt::CaseInsensitive);
}

QString OldStyleSheet::rewrite(const QString &css)
{
    if (!needsRewrite(css))
        return css;
    return rewriteBehaviors(rewriteFilters(rewriteExpressions(css)));
}

QString OldStyleSheet::quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\A ");
        else if (c != QLatin1Char('\r'))
            result += c;
    }
    return result + QLatin1Char('"');
}

QString OldStyleSheet::rewriteExpressions(const QString &css)
{
    // An expression that never closes leaves it and the rest of the sheet as they are.
    const QStringView text(css);
    QString result;
    qsizetype last = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        qsizetype nameEnd = 0;
        const qsizetype open = expressionOpening(text, at, &nameEnd);
        if (open < 0)
            continue;
        const qsizetype end = endOfCall(css, open);
        if (end < 0)
            break;
        result += text.sliced(last, at - last);
        result += QLatin1String("--zeran-expression-") +
                  text.sliced(at, nameEnd - at).toString().toLower() + QLatin1Char(':') +
                  quoted(css.mid(open + 1, end - open - 2));
        last = end;
        at = end - 1;
    }
    if (last == 0)
        return css;
    result += text.sliced(last);
    return result;
}

QString OldStyleSheet::rewriteFilters(const QString &css)
{
    const QStringView text(css);
    QString result;
    qsizetype last = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        qsizetype start = 0;
        const qsizetype end = filterValueEnd(text, at, &start);
        if (end < 0)
            continue;
        const QStringView value = text.sliced(start, end - start).trimmed();
        const QString opacity = opacityOf(value);
        result += text.sliced(last, end - last);
        result += QLatin1String(";--zeran-filter:") + quoted(value.toString());
        if (!opacity.isEmpty())
            result += QLatin1String(";opacity:") + opacity;
        last = end;
        at = end - 1;
    }
    if (last == 0)
        return css;
    result += text.sliced(last);
    return result;
}

QString OldStyleSheet::rewriteBehaviors(const QString &css)
{
    // "behavior: url(U)", U perhaps quoted and within white space. The search for the end of a
    // URL is shared, so that many openings that never close read the rest of the sheet once.
    const QStringView text(css);
    ForwardSearch urlEnd([text](qsizetype from) {
        for (qsizetype at = from; at < text.size(); ++at) {
            const QChar c = text.at(at);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char(')'))
                return at;
        }
        return qsizetype(-1);
    });
    qsizetype quoteAt = -1;
    qsizetype afterQuote = -1;
    // The index after the ")" that closes a URL whose text ends at stop, or -1.
    const auto closeAfter = [&](qsizetype stop) {
        if (text.at(stop) == QLatin1Char(')'))
            return stop + 1;
        if (quoteAt != stop) {
            quoteAt = stop;
            const qsizetype paren = TextScan::skipSpace(text, stop + 1);
            afterQuote = TextScan::hasAt(text, paren, QLatin1String(")")) ? paren + 1 : -1;
        }
        return afterQuote;
    };
    QString result;
    qsizetype last = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!TextScan::startsName(text, at) ||
            !TextScan::hasAt(text, at, QLatin1String("behavior")))
            continue;
        const qsizetype colon = TextScan::skipSpace(text, at + 8);
        if (!TextScan::hasAt(text, colon, QLatin1String(":")))
            continue;
        const qsizetype url = TextScan::skipSpace(text, colon + 1);
        if (!TextScan::hasAt(text, url, QLatin1String("url(")))
            continue;
        qsizetype start = TextScan::skipSpace(text, url + 4);
        if (TextScan::hasAt(text, start, QLatin1String("'")) ||
            TextScan::hasAt(text, start, QLatin1String("\"")))
            ++start;
        const qsizetype stop = urlEnd.from(start);
        if (stop < 0)
            break;
        const qsizetype end = closeAfter(stop);
        if (end < 0)
            continue;
        result += text.sliced(last, at - last);
        result += QLatin1String("--zeran-behavior:") +
                  quoted(text.sliced(start, stop - start).trimmed().toString());
        last = end;
        at = end - 1;
    }
    if (last == 0)
        return css;
    result += text.sliced(last);
    return result;
}
