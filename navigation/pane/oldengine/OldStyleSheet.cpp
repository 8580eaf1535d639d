#include "navigation/pane/oldengine/OldStyleSheet.h"

#include "navigation/pane/oldengine/TextReplace.h"

#include <QRegularExpression>

namespace {

constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;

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

QString opacityOf(const QString &filter)
{
    static const QRegularExpression alpha(QStringLiteral("alpha\\s*\\([^)]*opacity\\s*=\\s*(\\d+)"),
                                          caseless);
    const QRegularExpressionMatch match = alpha.match(filter);
    if (!match.hasMatch())
        return {};
    return QString::number(qBound(0, match.captured(1).toInt(), 100) / 100.0);
}

} // namespace

bool OldStyleSheet::needsRewrite(const QString &css)
{
    static const QRegularExpression old(QStringLiteral("filter|expression|behavior"), caseless);
    return old.match(css).hasMatch();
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
    static const QRegularExpression start(
        QStringLiteral("(?<![-\\w])([a-z][-a-z]*)\\s*:\\s*expression\\s*\\("), caseless);
    QString result;
    qsizetype last = 0;
    qsizetype from = 0;
    QRegularExpressionMatch match;
    while ((match = start.match(css, from)).hasMatch()) {
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype end = endOfCall(css, open);
        if (end < 0)
            break;
        result += QStringView(css).mid(last, match.capturedStart() - last);
        result += QLatin1String("--zeran-expression-") + match.captured(1).toLower() +
                  QLatin1Char(':') + quoted(css.mid(open + 1, end - open - 2));
        last = from = end;
    }
    return last == 0 ? css : result + css.mid(last);
}

QString OldStyleSheet::rewriteFilters(const QString &css)
{
    static const QRegularExpression filter(
        QStringLiteral("(?<![-\\w])filter\\s*:\\s*([^;}]*[^;}\\s])"), caseless);
    return TextReplace::each(css, filter, [](const QRegularExpressionMatch &match) {
        const QString value = match.captured(1).trimmed();
        const QString opacity = opacityOf(value);
        return match.captured(0) + QLatin1String(";--zeran-filter:") + quoted(value) +
               (opacity.isEmpty() ? QString() : QLatin1String(";opacity:") + opacity);
    });
}

QString OldStyleSheet::rewriteBehaviors(const QString &css)
{
    static const QRegularExpression behavior(
        QStringLiteral("(?<![-\\w])behavior\\s*:\\s*url\\(\\s*['\"]?([^'\")]*)['\"]?\\s*\\)"),
        caseless);
    return TextReplace::each(css, behavior, [](const QRegularExpressionMatch &match) {
        return QLatin1String("--zeran-behavior:") + quoted(match.captured(1).trimmed());
    });
}
