#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// An old-engine page made ready for today's engine before its parser sees it: conditional
// comments resolved as the old engine resolved them, XML data islands kept as data rather than
// shown, script blocks for an element's event kept for the layer to attach (EventScripts), old
// style declarations rewritten (OldStyleSheet), and the compatibility layer's script
// placed before every script of the page. The page's bytes are otherwise left as they are.
class OldEnginePage
{
public:
    // The path, on the page's own origin, where the program serves the layer's script.
    static QString layerScriptPath();
    // The layer's script, which gives a page the old engine's objects and answers.
    static QByteArray layerScript();

    static QByteArray rewrite(const QByteArray &html);

    // The page (its bytes read as Latin-1) with the script at path placed before anything of
    // it but its byte order mark and doctype, so that it is there for the first script of the
    // page.
    static QString withScriptFirst(const QString &page, const QString &path);

private:
    static QString keepDataIslands(const QString &page);
    static QString rewriteStyles(const QString &page);
    static QString rewriteStyleSheets(const QString &page);
    static QString rewriteStyleAttributes(const QString &page);
    // Where the page's own content starts, after what must stay first.
    static qsizetype startOfContent(QStringView page);
};
