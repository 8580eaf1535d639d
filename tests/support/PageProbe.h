#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

class QWebEnginePage;

// Reads a shown page through the page itself. A page that does not answer within the time
// given reads as nothing.
class PageProbe
{
public:
    static constexpr int answerTimeMs = 20000;

    // Runs script in the main frame and waits for its result.
    static QVariant evaluate(QWebEnginePage *page, const QString &script,
                             int timeoutMs = answerTimeMs);

    // The page's text as the engine gives it.
    static QString text(QWebEnginePage *page, int timeoutMs = answerTimeMs);

    // Text, pictures and style sheets of the page and all its same-origin frames:
    // {title, text, images: [{src, complete, width, height}], links: [{href, loaded}]}.
    static QJsonObject survey(QWebEnginePage *page);
};
