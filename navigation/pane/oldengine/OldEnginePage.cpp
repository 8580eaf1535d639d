#include "navigation/pane/oldengine/OldEnginePage.h"

#include "navigation/pane/oldengine/ConditionalComments.h"
#include "navigation/pane/oldengine/OldStyleSheet.h"
#include "navigation/pane/oldengine/TextReplace.h"

#include <QFile>

namespace {

constexpr auto caseless =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// A style attribute's value as CSS: the entities a page may have written in it read, so that
// the rewritten declarations can be written back with entities of their own.
QString attributeText(const QString &value)
{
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
    QString value = text;
    value.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return value;
}

} // namespace

QString OldEnginePage::layerScriptPath()
{
    return QStringLiteral("/.zeran-layer/old-engine.js");
}

QByteArray OldEnginePage::layerScript()
{
    Q_INIT_RESOURCE(oldengine);
    QFile script(QStringLiteral(":/oldengine/old-engine.js"));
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
    page = rewriteStyles(page);
    return withLayerScript(page).toLatin1();
}

QString OldEnginePage::keepDataIslands(const QString &page)
{
    // Inside a script element of a type no engine runs, the island's XML stays text: the
    // parser neither shows it nor mends it into HTML.
    static const QRegularExpression island(
        QStringLiteral("(<xml(?=[\\s>])[^>]*>)(.*?)(</xml\\s*>)"), caseless);
    return TextReplace::each(page, island, [](const QRegularExpressionMatch &match) {
        const QString content = match.captured(2);
        if (content.trimmed().isEmpty())
            return match.captured(0);
        return match.captured(1) + QLatin1String("<script type=\"text/x-zeran-xml\">") + content +
               QLatin1String("</script>") + match.captured(3);
    });
}

QString OldEnginePage::rewriteStyles(const QString &page)
{
    if (!OldStyleSheet::needsRewrite(page))
        return page;
    static const QRegularExpression sheet(QStringLiteral("(<style\\b[^>]*>)(.*?)(</style\\s*>)"),
                                          caseless);
    static const QRegularExpression attribute(
        QStringLiteral("(<[a-z][^>]*?\\sstyle\\s*=\\s*)(?:\"([^\"]*)\"|'([^']*)')"), caseless);
    const QString sheetsDone =
        TextReplace::each(page, sheet, [](const QRegularExpressionMatch &match) {
            return match.captured(1) + OldStyleSheet::rewrite(match.captured(2)) +
                   match.captured(3);
        });
    return TextReplace::each(sheetsDone, attribute, [](const QRegularExpressionMatch &match) {
        const QString written = match.hasCaptured(2) ? match.captured(2) : match.captured(3);
        const QString css = attributeText(written);
        if (!OldStyleSheet::needsRewrite(css))
            return match.captured(0);
        return match.captured(1) + QLatin1Char('"') + attributeValue(OldStyleSheet::rewrite(css)) +
               QLatin1Char('"');
    });
}

QString OldEnginePage::withLayerScript(const QString &page)
{
    // Before anything of the page but its byte order mark and doctype, so that the layer is
    // there for the first script of the page.
    static const QRegularExpression start(
        QStringLiteral("^(?:\\x{EF}\\x{BB}\\x{BF})?(?:\\s|<!--.*?-->|<\\?xml[^>]*>)*"
                       "(?:<!DOCTYPE[^>]*>)?"),
        caseless);
    const qsizetype at = start.match(page).capturedEnd();
    return page.left(at) + QLatin1String("<script src=\"") + layerScriptPath() +
           QLatin1String("\"></script>") + page.mid(at);
}
