/*
 * Builds a complete HTML page from two plain strings.
 */
#include "navigation/pane/serving/MessagePage.h"

QString MessagePage::html(const QString &title, const QString &text)
{
    // Both values go in with one arg call, so a %2 inside the title stays as typed.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;margin:2em;color:#000080}"
                          "h1{font-size:1.4em}</style></head>"
                          "<body><h1>%1</h1><p>%2</p></body></html>")
        .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}
