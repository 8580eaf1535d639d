#include "navigation/pane/compat/OldEnginePage.h"

#include "navigation/pane/compat/ConditionalComments.h"
#include "navigation/pane/compat/EventScripts.h"
#include "navigation/pane/compat/ForwardSearch.h"
#include "navigation/pane/compat/OldStyleSheet.h"
#include "navigation/pane/compat/TextRewrite.h"
#include "navigation/pane/compat/TextScan.h"

#include <QFile>

namespace {

// A style attribute's value as CSS: the entities a page may have written in it read, so that
// the rewritten declarations can be written back with entities of their own.
QString attributeText(const QString &value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    QString text = value;
    text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString attributeValue(const QString &text)
{
    QString value;
    value.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            value += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            value += QLatin1String("&quot;");
        else if (c == QLatin1Char('\''))
            value += QLatin1String("&#39;");
        else
            value += c;
    }
    return value;
}

// Finds where an element that holds text ("<xml>...</xml>", "<style>...</style>") closes: its
// end tag, white space allowed before the ">".
ForwardSearch endTagSearch(QStringView text, QLatin1String endTag)
{
    return ForwardSearch([text, endTag](qsizetype from) {
        for (qsizetype at = from; (at = TextScan::find(text, endTag, at)) >= 0; ++at) {
            if (TextScan::hasAt(text, TextScan::skipSpace(text, at + endTag.size()),
                                QLatin1String(">")))
                return at;
        }
        return qsizetype(-1);
    });
}

// An element that holds text, found by ElementScan: its start tag starts at start and ends
// before content, its end tag starts at end.
struct TextElement
{
    qsizetype start = -1;
    qsizetype content = 0;
    qsizetype end = 0;
};

// The elements of one name that hold text, left to right: "<name" followed by white space or
// ">" (or, with wordBoundary, by anything but a word character), its start tag up to the first
// ">", its content up to the first end tag. An element that never closes ends the scan, as no
// later one can close either.
class ElementScan
{
public:
    ElementScan(QStringView text, QLatin1String startTag, QLatin1String endTag, bool wordBoundary)
        : m_text(text), m_startTag(startTag), m_endTag(endTag), m_wordBoundary(wordBoundary),
          m_tagEnd(text, QLatin1String(">")), m_closing(endTagSearch(text, endTag))
    {}

    TextElement next()
    {
        for (qsizetype at = m_from; (at = TextScan::find(m_text, m_startTag, at)) >= 0; ++at) {
            const qsizetype name = at + m_startTag.size();
            if (!endsName(name))
                continue;
            const qsizetype tagEnd = m_tagEnd.from(name);
            const qsizetype end = tagEnd < 0 ? -1 : m_closing.from(tagEnd + 1);
            if (end < 0)
                break;
            m_from = TextScan::skipSpace(m_text, end + m_endTag.size()) + 1;
            return {at, tagEnd + 1, end};
        }
        m_from = m_text.size();
        return {};
    }

private:
    bool endsName(qsizetype at) const
    {
        if (at == m_text.size())
            return m_wordBoundary;
        const QChar c = m_text.at(at);
        if (m_wordBoundary)
            return !TextScan::isWordCharacter(c);
        return TextScan::isSpace(c) || c == QLatin1Char('>');
    }

    QStringView m_text;
    QLatin1String m_startTag;
    QLatin1String m_endTag;
    bool m_wordBoundary;
    ForwardSearch m_tagEnd;
    ForwardSearch m_closing;
    qsizetype m_from = 0;
};

} // namespace

QString OldEnginePage::layerScriptPath()
{
    return QStringLiteral(ZERAN_PROGRAM_FOLDER "old-engine.js");
}

QByteArray OldEnginePage::layerScript()
{
    Q_INIT_RESOURCE(compat);
    QFile script(QStringLiteral(":/compat/old-engine.js"));
    return script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
}

QByteArray OldEnginePage::rewrite(const QByteArray &html)
{
    // Read as Latin-1, every byte is one character: a single-byte or UTF-8 page keeps its
    // bytes wherever nothing is rewritten. A UTF-16 page is left as it is.
    if (html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF"))
        return html;
    QString page = QString::fromLatin1(html);
    page = ConditionalComments::resolve(page);
    page = keepDataIslands(page);
    page = EventScripts::keepForTheLayer(page);
    page = rewriteStyles(page);
    return withScriptFirst(page, layerScriptPath()).toLatin1();
}

QString OldEnginePage::keepDataIslands(const QString &page)
{
    // Inside a script element of a type no engine runs, the island's XML stays text: the
    // parser neither shows it nor mends it into HTML.
    const QStringView text(page);
    ElementScan islands(text, QLatin1String("<xml"), QLatin1String("</xml"), false);
    TextRewrite rewrite(page);
    for (TextElement island = islands.next(); island.start >= 0; island = islands.next()) {
        const QStringView content = text.sliced(island.content, island.end - island.content);
        if (content.trimmed().isEmpty())
            continue;
        rewrite.replace(island.content, island.end)
            .append(QLatin1String("<script type=\"text/x-zeran-xml\">"))
            .append(content)
            .append(QLatin1String("</script>"));
    }
    return rewrite.result();
}

QString OldEnginePage::rewriteStyles(const QString &page)
{
    if (!OldStyleSheet::needsRewrite(page))
        return page;
    return rewriteStyleAttributes(rewriteStyleSheets(page));
}

QString OldEnginePage::rewriteStyleSheets(const QString &page)
{
    const QStringView text(page);
    ElementScan sheets(text, QLatin1String("<style"), QLatin1String("</style"), true);
    TextRewrite rewrite(page);
    for (TextElement sheet = sheets.next(); sheet.start >= 0; sheet = sheets.next()) {
        const QString css = text.sliced(sheet.content, sheet.end - sheet.content).toString();
        if (OldStyleSheet::needsRewrite(css))
            rewrite.replace(sheet.content, sheet.end) += OldStyleSheet::rewrite(css);
    }
    return rewrite.result();
}

QString OldEnginePage::rewriteStyleAttributes(const QString &page)
{
    // A style attribute is white space, "style", "=" and a quoted value, found in a tag
    // ("<" and a letter) before the tag's first ">"; its value may hold ">" itself.
    const QStringView text(page);
    ForwardSearch tagEnd(text, QLatin1String(">"));
    ForwardSearch quoteEnds[] = {ForwardSearch(text, QLatin1String("\"")),
                                 ForwardSearch(text, QLatin1String("'"))};
    // Where the quoted value of a style attribute whose name starts at name begins and ends
    // (at its opening and closing quote); {-1, -1} when it has none.
    const auto valueOf = [&](qsizetype name) -> std::pair<qsizetype, qsizetype> {
        const qsizetype equals = TextScan::skipSpace(text, name + 5);
        if (!TextScan::hasAt(text, equals, QLatin1String("=")))
            return {-1, -1};
        const qsizetype open = TextScan::skipSpace(text, equals + 1);
        const bool doubleQuoted = TextScan::hasAt(text, open, QLatin1String("\""));
        if (!doubleQuoted && !TextScan::hasAt(text, open, QLatin1String("'")))
            return {-1, -1};
        const qsizetype close = quoteEnds[doubleQuoted ? 0 : 1].from(open + 1);
        return {close < 0 ? -1 : open, close};
    };
    ForwardSearch attributes([&](qsizetype from) {
        for (qsizetype name = from + 1;
             (name = TextScan::find(text, QLatin1String("style"), name)) >= 0; ++name) {
            if (TextScan::isSpace(text.at(name - 1)) && valueOf(name).first >= 0)
                return name;
        }
        return qsizetype(-1);
    });
    TextRewrite rewrite(page);
    for (qsizetype at = 0; (at = text.indexOf(QLatin1Char('<'), at)) >= 0; ++at) {
        if (at + 1 == text.size() || !TextScan::isLetter(text.at(at + 1)))
            continue;
        const qsizetype name = attributes.from(at + 2);
        if (name < 0)
            break;
        const qsizetype end = tagEnd.from(at + 2);
        if (end >= 0 && end < name)
            continue;
        const auto [open, close] = valueOf(name);
        const QString css = attributeText(text.sliced(open + 1, close - open - 1).toString());
        if (OldStyleSheet::needsRewrite(css)) {
            rewrite.replace(open, close + 1)
                .append(QLatin1Char('"'))
                .append(attributeValue(OldStyleSheet::rewrite(css)))
                .append(QLatin1Char('"'));
        }
        at = close;
    }
    return rewrite.result();
}

QString OldEnginePage::withScriptFirst(const QString &page, const QString &path)
{
    const QString script = QLatin1String("<script src=\"") + path + QLatin1String("\"></script>");
    const qsizetype at = startOfContent(page);
    TextRewrite rewrite(page);
    rewrite.replace(at, at) += script;
    return rewrite.result();
}

qsizetype OldEnginePage::startOfContent(QStringView page)
{
    // The byte order mark, then white space, comments and XML declarations, then the doctype.
    qsizetype at = TextScan::hasAt(page, 0, QLatin1String("\xEF\xBB\xBF")) ? 3 : 0;
    for (;;) {
        if (at < page.size() && TextScan::isSpace(page.at(at))) {
            ++at;
        } else if (TextScan::hasAt(page, at, QLatin1String("<!--"))) {
            const qsizetype end = page.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                break;
            at = end + 3;
        } else if (TextScan::hasAt(page, at, QLatin1String("<?xml"))) {
            const qsizetype end = page.indexOf(QLatin1Char('>'), at + 5);
            if (end < 0)
                break;
            at = end + 1;
        } else {
            break;
        }
    }
    if (TextScan::hasAt(page, at, QLatin1String("<!DOCTYPE"))) {
        const qsizetype end = page.indexOf(QLatin1Char('>'), at + 9);
        if (end >= 0)
            at = end + 1;
    }
    return at;
}
