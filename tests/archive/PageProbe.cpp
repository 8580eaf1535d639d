#include "archive/PageProbe.h"

#include "support/Wait.h"

#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>

#include <optional>

QVariant PageProbe::evaluate(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant &value) { result = value; });
    if (!Wait::until([&result] { return result.has_value(); }, timeoutMs))
        return {};
    return result.value_or(QVariant());
}

QJsonObject PageProbe::survey(QWebEnginePage *page)
{
    static const QString script = QStringLiteral(R"(
(function () {
    const out = { title: document.title, text: '', images: [], links: [] };
    function visit(doc) {
        if (doc.body)
            out.text += doc.body.innerText + '\n';
        for (const img of doc.images)
            out.images.push({ src: img.currentSrc || img.src, complete: img.complete,
                              width: img.naturalWidth, height: img.naturalHeight });
        for (const link of doc.querySelectorAll('link[rel~="stylesheet" i]'))
            out.links.push({ href: link.href, loaded: link.sheet !== null });
        for (const frame of doc.querySelectorAll('iframe, frame')) {
            try {
                if (frame.contentDocument)
                    visit(frame.contentDocument);
            } catch (e) {}
        }
    }
    visit(document);
    return JSON.stringify(out);
})())");
    return QJsonDocument::fromJson(evaluate(page, script).toString().toUtf8()).object();
}
