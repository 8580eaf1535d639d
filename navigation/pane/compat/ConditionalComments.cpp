#include "navigation/pane/compat/ConditionalComments.h"

#include "navigation/pane/compat/ForwardSearch.h"
#include "navigation/pane/compat/TextRewrite.h"
#include "navigation/pane/compat/TextScan.h"

#include <QVersionNumber>

namespace {

// The old control showed pages as IE 7.0 did.
const QVersionNumber engineVersion(7);

// Real conditions are a few words; one longer than this, or nested deeper, is not read, so that
// no page makes the reader build or recurse without end.
constexpr qsizetype longestCondition = 1024;
constexpr int deepestNesting = 32;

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
        if (m_depth == deepestNesting) {
            m_ok = false;
            return false;
        }
        ++m_depth;
        const bool value = negationOrGroup();
        --m_depth;
        return value;
    }

    bool negationOrGroup()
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
    int m_depth = 0;
    bool m_ok = true;
};

QStringView contentOfHidden(QStringView content)
{
    // The revealed variant wraps the content in "<!-->" and "<!--" for other browsers.
    QStringView inner = content;
    if (inner.startsWith(QLatin1String("<!-->")))
        inner = inner.sliced(5);
    if (inner.endsWith(QLatin1String("<!--")))
        inner.chop(4);
    return inner;
}

// The two forms of conditional comment: the hidden "<!--[if c]>...<![endif]-->" and the revealed
// "<![if c]>...<![endif]>".
enum class Form { Hidden, Revealed };

constexpr qsizetype endifSize = 9; // "<![endif]"

// Where a comment of the form ends when "<![endif]" lies at at: the index after its "-->" (white
// space may come before it) or its ">"; -1 when it does not end there.
qsizetype endAfterEndif(QStringView text, qsizetype at, Form form)
{
    if (form == Form::Revealed)
        return TextScan::hasAt(text, at + endifSize, QLatin1String(">")) ? at + endifSize + 1 : -1;
    const qsizetype dashes = TextScan::skipSpace(text, at + endifSize);
    return TextScan::hasAt(text, dashes, QLatin1String("-->")) ? dashes + 3 : -1;
}

// Resolves every comment of one form, left to right: a comment opens with "<!--[if" or "<![if",
// white space and a condition up to the first "]", which ">" must follow, and ends at the first
// "<![endif]" of its form after that. A comment that never ends stays as it is, and so does the
// rest of the page after it, as no later one can end either.
QString resolveForm(const QString &page, Form form)
{
    const QStringView text(page);
    const QLatin1String opening(form == Form::Hidden ? "<!--[if" : "<![if");
    ForwardSearch bracket(text, QLatin1String("]"));
    ForwardSearch ending([text, form](qsizetype from) {
        for (qsizetype at = from; (at = TextScan::find(text, QLatin1String("<![endif]"), at)) >= 0;
             ++at) {
            if (endAfterEndif(text, at, form) >= 0)
                return at;
        }
        return qsizetype(-1);
    });
    TextRewrite rewrite(page);
    // Pages repeat a few conditions (Word's "gte mso 9", "!vml"), each read once in a row.
    QString lastCondition;
    bool lastHolds = false;
    qsizetype at = 0;
    while ((at = TextScan::find(text, opening, at)) >= 0) {
        const qsizetype condition = TextScan::skipSpace(text, at + opening.size());
        const qsizetype close = bracket.from(condition);
        if (close < 0)
            break;
        if (condition == at + opening.size() ||
            !TextScan::hasAt(text, close + 1, QLatin1String(">"))) {
            ++at;
            continue;
        }
        const qsizetype content = close + 2;
        const qsizetype endif = ending.from(content);
        if (endif < 0)
            break;
        const qsizetype end = endAfterEndif(text, endif, form);
        QString &result = rewrite.replace(at, end);
        const QStringView conditionText = text.sliced(condition, close - condition);
        if (conditionText != lastCondition) {
            lastCondition = conditionText.toString();
            lastHolds = ConditionalComments::holds(lastCondition);
        }
        if (lastHolds) {
            const QStringView inner = text.sliced(content, endif - content);
            result += form == Form::Hidden ? contentOfHidden(inner) : inner;
        }
        at = end;
    }
    return rewrite.result();
}

} // namespace

QString ConditionalComments::resolve(const QString &page)
{
    if (TextScan::find(page, QLatin1String("[if"), 0) < 0)
        return page;
    return resolveForm(resolveForm(page, Form::Hidden), Form::Revealed);
}

bool ConditionalComments::holds(const QString &condition)
{
    if (condition.size() > longestCondition)
        return false;
    bool ok = false;
    const bool value = ConditionReader(condition).read(&ok);
    return ok && value;
}
