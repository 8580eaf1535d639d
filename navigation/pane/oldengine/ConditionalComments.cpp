#include "navigation/pane/oldengine/ConditionalComments.h"

#include "navigation/pane/oldengine/TextReplace.h"

#include <QRegularExpression>
#include <QVersionNumber>

namespace {

// The old control showed pages as IE 7.0 did.
const QVersionNumber engineVersion(7);

// A recursive-descent reader of the condition grammar: "|" binds looser than "&", "!" and
// parentheses as usual, a term is "[lt|lte|gt|gte] feature [version]", "true" or "false".
class ConditionReader
{
public:
    explicit ConditionReader(const QString &text) : m_tokens(tokensOf(text)) {}

    bool read(bool *ok)
    {
        const bool value = either();
        *ok = m_ok && m_next == m_tokens.size();
        return value;
    }

private:
    bool either()
    {
        bool value = both();
        while (accept(QStringLiteral("|")))
            value = both() || value;
        return value;
    }

    bool both()
    {
        bool value = single();
        while (accept(QStringLiteral("&")))
            value = single() && value;
        return value;
    }

    bool single()
    {
        if (accept(QStringLiteral("!")))
            return !single();
        if (accept(QStringLiteral("("))) {
            const bool value = either();
            m_ok = m_ok && accept(QStringLiteral(")"));
            return value;
        }
        return comparison();
    }

    bool comparison()
    {
        const QString word = take().toLower();
        if (word == QLatin1String("true"))
            return true;
        if (word == QLatin1String("false"))
            return false;
        static const QStringList operators{QStringLiteral("lt"), QStringLiteral("lte"),
                                           QStringLiteral("gt"), QStringLiteral("gte")};
        const QString op = operators.contains(word) ? word : QString();
        const QString feature = op.isEmpty() ? word : take().toLower();
        if (feature.isEmpty() || !feature.front().isLetter()) {
            m_ok = false;
            return false;
        }
        QVersionNumber version;
        if (m_next < m_tokens.size() && m_tokens.at(m_next).front().isDigit())
            version = QVersionNumber::fromString(take());
        // Only the engine itself is present; Office, VML and the rest are not.
        if (feature != QLatin1String("ie"))
            return false;
        return compare(op, version);
    }

    static bool compare(const QString &op, const QVersionNumber &version)
    {
        if (version.isNull())
            return op.isEmpty();
        // "IE 7" and "IE 7.0" both name the engine.
        const int order = QVersionNumber::compare(engineVersion, version.normalized());
        if (op == QLatin1String("lt"))
            return order < 0;
        if (op == QLatin1String("lte"))
            return order <= 0;
        if (op == QLatin1String("gt"))
            return order > 0;
        if (op == QLatin1String("gte"))
            return order >= 0;
        return order == 0;
    }

    static QStringList tokensOf(const QString &text)
    {
        QStringList tokens;
        QString word;
        const auto endWord = [&] {
            if (!word.isEmpty())
                tokens << word;
            word.clear();
        };
        for (const QChar c : text) {
            if (c.isSpace()) {
                endWord();
            } else if (QStringView(u"()!&|").contains(c)) {
                endWord();
                tokens << QString(c);
            } else {
                word += c;
            }
        }
        endWord();
        return tokens;
    }

    bool accept(const QString &token)
    {
        if (m_next < m_tokens.size() && m_tokens.at(m_next) == token) {
            ++m_next;
            return true;
        }
        return false;
    }

    QString take() { return m_next < m_tokens.size() ? m_tokens.at(m_next++) : QString(); }

    QStringList m_tokens;
    qsizetype m_next = 0;
    bool m_ok = true;
};

QString contentOfHidden(const QString &content)
{
    // The revealed variant wraps the content in "<!-->" and "<!--" for other browsers.
    QString inner = content;
    if (inner.startsWith(QLatin1String("<!-->")))
        inner.remove(0, 5);
    if (inner.endsWith(QLatin1String("<!--")))
        inner.chop(4);
    return inner;
}

} // namespace

QString ConditionalComments::resolve(const QString &page)
{
    static const QRegularExpression hidden(
        QStringLiteral("<!--\\[if\\s+([^\\]]*)\\]>(.*?)<!\\[endif\\]\\s*-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression revealed(
        QStringLiteral("<!\\[if\\s+([^\\]]*)\\]>(.*?)<!\\[endif\\]>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (!page.contains(QLatin1String("[if"), Qt::CaseInsensitive))
        return page;
    const QString shown = TextReplace::each(page, hidden, [](const QRegularExpressionMatch &match) {
        return holds(match.captured(1)) ? contentOfHidden(match.captured(2)) : QString();
    });
    return TextReplace::each(shown, revealed, [](const QRegularExpressionMatch &match) {
        return holds(match.captured(1)) ? match.captured(2) : QString();
    });
}

bool ConditionalComments::holds(const QString &condition)
{
    bool ok = false;
    const bool value = ConditionReader(condition).read(&ok);
    return ok && value;
}
