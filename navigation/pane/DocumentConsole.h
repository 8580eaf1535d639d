#pragma once

#include <QLoggingCategory>
#include <QWebEnginePage>

// The documents' console messages, for a course author who wants to see why a page does
// nothing: each goes to the logging category "zeran.document", which is off unless the
// environment turns it on (QT_LOGGING_RULES="zeran.document=true").
Q_DECLARE_LOGGING_CATEGORY(documentConsole)

class DocumentConsole
{
public:
    // One message: its level, the document or script it came from and its line, its text.
    static void report(QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString &message,
                       int lineNumber, const QString &sourceId);
};
