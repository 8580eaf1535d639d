#include "support/PageProbe.h"

#include "support/Wait.h"

#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>

#include <memory>
#include <optional>

namespace {

// Waits for the answer of an asynchronous call that gives it to a callback. The answer is kept
// where a late callback still finds it, after the wait has given up.
template <typename Value, typename Call> Value awaitAnswer(Call call, int timeoutMs)
{
    const auto answer = std::make_shared<std::optional<Value>>();
    call([answer](const Value &value) { *answer = value; });
    if (!Wait::until([&answer] { return answer->has_value(); }, timeoutMs))
        return {};
    return answer->value_or(Value());
}

} // namespace

QVariant PageProbe::evaluate(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    return awaitAnswer<QVariant>(
        [&](const auto &callback) { page->runJavaScript(script, callback); }, timeoutMs);
}

QString PageProbe::text(QWebEnginePage *page, int timeoutMs)
{
    return awaitAnswer<QString>([&](const auto &callback) { page->toPlainText(callback); },
                                timeoutMs);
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
