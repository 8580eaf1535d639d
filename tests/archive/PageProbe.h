#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

class QWebEnginePage;

// Reads a shown page through the page itself.
class PageProbe
{
public:
    // Runs script in the main frame and waits for its result, an invalid one after timeoutMs.
    static QVariant evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 20000);

    // Text, pictures and style sheets of the page and all its same-origin frames:
    // {title, text, images: [{src, complete, width, height}], links: [{href, loaded}]}.
    static QJsonObject survey(QWebEnginePage *page);
};
