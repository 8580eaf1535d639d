#include "navigation/pane/compat/OldStyleSheet.h"

#include "navigation/pane/compat/ForwardSearch.h"
#include "navigation/pane/compat/TextRewrite.h"
#include "navigation/pane/compat/TextScan.h"
#include "navigation/pane/compat/VisualFilters.h"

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

// A percentage as an opacity from 0 to 1, as short as it can be written ("0.5", "0.05", "1").
QString opacityText(int percent)
{
    if (percent == 100)
        return QStringLiteral("1");
    if (percent == 0)
        return QStringLiteral("0");
    QString text = QStringLiteral("0.") + QLatin1Char(char('0' + percent / 10));
    if (percent % 10 != 0)
        text += QLatin1Char(char('0' + percent % 10));
    return text;
}

// The opacity of an "alpha(...)" filter: the last "opacity=N" inside the first alpha's
// parentheses that has one, which end at the first ")".
QString opacityOf(QStringView filter)
{
    for (qsizetype at = 0; (at = TextScan::find(filter, QLatin1String("alpha"), at)) >= 0;) {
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
             (word = TextScan::find(inside, QLatin1String("opacity"), word)) >= 0; ++word) {
            const qsizetype found = opacityDigitsAt(filter, word);
            if (found >= 0)
                digits = found;
        }
        if (digits >= 0) {
            const int value =
                filter.sliced(digits, TextScan::skipDigits(filter, digits) - digits).toInt();
            return opacityText(qBound(0, value, 100));
        }
        // An alpha inside these parentheses finds no more in them.
        at = close + 1;
    }
    return {};
}

// The first of the indexes that is found (not negative), or none.
qsizetype earliest(std::initializer_list<qsizetype> found, qsizetype none)
{
    qsizetype first = none;
    for (const qsizetype at : found) {
        if (at >= 0 && at < first)
            first = at;
    }
    return first;
}

// Where the name of a declaration "name: expression(" starts when "expression" lies at word
// (the name is letters and "-", starting with a letter, not part of a longer name); -1 when no
// such declaration has it.
qsizetype expressionNameStart(QStringView css, qsizetype word)
{
    qsizetype colon = word;
    while (colon > 0 && TextScan::isSpace(css.at(colon - 1)))
        --colon;
    if (colon == 0 || css.at(colon - 1) != QLatin1Char(':'))
        return -1;
    qsizetype start = colon - 1;
    while (start > 0 && TextScan::isSpace(css.at(start - 1)))
        --start;
    const qsizetype nameEnd = start;
    while (start > 0 &&
           (TextScan::isLetter(css.at(start - 1)) || css.at(start - 1) == QLatin1Char('-')))
        --start;
    if (start == nameEnd || !TextScan::isLetter(css.at(start)) || !TextScan::startsName(css, start))
        return -1;
    return start;
}

// The text without its comments, as tools that saved sites wrote them into a URL
// ("hilite.htc /*tpa=http://...*/"); a comment that never closes runs to the end.
QString withoutComments(QStringView text)
{
    QString kept;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype open = text.indexOf(QLatin1String("/*"), at);
        if (open < 0) {
            kept += text.sliced(at);
            break;
        }
        kept += text.sliced(at, open - at);
        const qsizetype close = text.indexOf(QLatin1String("*/"), open + 2);
        at = close < 0 ? text.size() : close + 2;
    }
    return kept;
}

} // namespace

bool OldStyleSheet::needsRewrite(const QString &css)
{
    return TextScan::find(css, QLatin1String("filter"), 0) >= 0 ||
           TextScan::find(css, QLatin1String("expression"), 0) >= 0 ||
           TextScan::find(css, QLatin1String("behavior"), 0) >= 0;
}

QString OldStyleSheet::rewrite(const QString &css)
{
    if (!needsRewrite(css))
        return css;
    return rewriteBehaviors(rewriteFilters(rewriteExpressions(css)));
}

QString OldStyleSheet::quoted(const QString &text)
{
    QString result;
    result.reserve(text.size() + text.size() / 8 + 2);
    result += QLatin1Char('"');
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
    TextRewrite rewrite(css);
    for (qsizetype word = 0; (word = TextScan::find(text, QLatin1String("expression"), word)) >= 0;
         ++word) {
        const qsizetype start = expressionNameStart(text, word);
        const qsizetype open = TextScan::skipSpace(text, word + 10);
        if (start < rewrite.end() || !TextScan::hasAt(text, open, QLatin1String("(")))
            continue;
        const qsizetype end = endOfCall(css, open);
        if (end < 0)
            break;
        qsizetype nameEnd = start;
        while (TextScan::isLetter(text.at(nameEnd)) || text.at(nameEnd) == QLatin1Char('-'))
            ++nameEnd;
        rewrite.replace(start, end)
            .append(QLatin1String("--zeran-expression-"))
            .append(text.sliced(start, nameEnd - start).toString().toLower())
            .append(QLatin1Char(':'))
            .append(quoted(css.mid(open + 1, end - open - 2)));
        word = end - 1;
    }
    return rewrite.result();
}

QString OldStyleSheet::rewriteFilters(const QString &css)
{
    // "filter:" and a value that runs to ";" or "}" and ends with its last character that is no
    // white space.
    const QStringView text(css);
    ForwardSearch semicolons(text, QLatin1String(";"));
    ForwardSearch braces(text, QLatin1String("}"));
    TextRewrite rewrite(css);
    for (qsizetype at = 0; (at = TextScan::find(text, QLatin1String("filter"), at)) >= 0; ++at) {
        const qsizetype colon = TextScan::skipSpace(text, at + 6);
        if (!TextScan::startsName(text, at) || !TextScan::hasAt(text, colon, QLatin1String(":")))
            continue;
        const qsizetype start = TextScan::skipSpace(text, colon + 1);
        qsizetype end = earliest({semicolons.from(start), braces.from(start)}, text.size());
        while (end > start && TextScan::isSpace(text.at(end - 1)))
            --end;
        if (end == start)
            continue;
        const QStringView value = text.sliced(start, end - start).trimmed();
        const QString opacity = opacityOf(value);
        QString &result = rewrite.replace(end, end);
        result += QLatin1String(";--zeran-filter:") + quoted(value.toString());
        if (!opacity.isEmpty())
            result += QLatin1String(";opacity:") + opacity;
        result += VisualFilters::declarationsFor(value);
        at = end - 1;
    }
    return rewrite.result();
}

QString OldStyleSheet::rewriteBehaviors(const QString &css)
{
    // "behavior: url(U)", U perhaps quoted and within white space and comments. The searches
    // for the end of a URL are shared, so that many openings that never close read the rest of
    // the sheet once.
    const QStringView text(css);
    ForwardSearch urlEnds[] = {ForwardSearch(text, QLatin1String("'")),
                               ForwardSearch(text, QLatin1String("\"")),
                               ForwardSearch(text, QLatin1String(")"))};
    ForwardSearch commentEnds(text, QLatin1String("*/"));
    // Where white space and comments that start at from end; -1 in a comment that never does.
    const auto skipSpaceAndComments = [&](qsizetype from) {
        qsizetype at = TextScan::skipSpace(text, from);
        while (TextScan::hasAt(text, at, QLatin1String("/*"))) {
            const qsizetype close = commentEnds.from(at + 2);
            if (close < 0)
                return qsizetype(-1);
            at = TextScan::skipSpace(text, close + 2);
        }
        return at;
    };
    qsizetype quoteAt = -1;
    qsizetype afterQuote = -1;
    // The index after the ")" that closes a URL whose text ends at stop, or -1.
    const auto closeAfter = [&](qsizetype stop) {
        if (text.at(stop) == QLatin1Char(')'))
            return stop + 1;
        if (quoteAt != stop) {
            quoteAt = stop;
            const qsizetype paren = skipSpaceAndComments(stop + 1);
            afterQuote = TextScan::hasAt(text, paren, QLatin1String(")")) ? paren + 1 : -1;
        }
        return afterQuote;
    };
    TextRewrite rewrite(css);
    for (qsizetype at = 0; (at = TextScan::find(text, QLatin1String("behavior"), at)) >= 0; ++at) {
        const qsizetype colon = TextScan::skipSpace(text, at + 8);
        if (!TextScan::startsName(text, at) || !TextScan::hasAt(text, colon, QLatin1String(":")))
            continue;
        const qsizetype url = TextScan::skipSpace(text, colon + 1);
        if (!TextScan::hasAt(text, url, QLatin1String("url(")))
            continue;
        qsizetype start = TextScan::skipSpace(text, url + 4);
        if (TextScan::hasAt(text, start, QLatin1String("'")) ||
            TextScan::hasAt(text, start, QLatin1String("\"")))
            ++start;
        const qsizetype stop = earliest(
            {urlEnds[0].from(start), urlEnds[1].from(start), urlEnds[2].from(start)}, text.size());
        if (stop == text.size())
            break;
        const qsizetype end = closeAfter(stop);
        if (end < 0)
            continue;
        rewrite.replace(at, end) +=
            QLatin1String("--zeran-behavior:") +
            quoted(withoutComments(text.sliced(start, stop - start)).trimmed());
        at = end - 1;
    }
    return rewrite.result();
}
