#pragma once

#include "navigation/CourseFolder.h"

#include <QList>
#include <QLoggingCategory>
#include <QUrl>
#include <QWebEnginePage>

// The documents' console messages, for a course author who wants to see why a page does
// nothing: each goes to the logging category "zeran.document", which is off unless the
// environment turns it on (QT_LOGGING_RULES="zeran.document=true").
Q_DECLARE_LOGGING_CATEGORY(documentConsole)

// A message names the file the author can open, whatever kind of document it came from: a page
// from disk its file, a page the program serves its course file, a part of a web archive the
// archive's file and the part's location in it.
class DocumentConsole
{
public:
    explicit DocumentConsole(const CourseFolder &course);

    // The archive served from root's origin on is the file at path.
    void showsArchive(const QUrl &root, const QString &file);

    // One message: its level, the document or script it came from and its line, its text.
    void report(QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString &message,
                int lineNumber, const QString &sourceId) const;
    // The program's own message about a course file, such as one a link leads to in vain.
    static void tell(const QString &file, const QString &message);
    // Whether anything told is printed: what only the log needs is not worked out otherwise.
    static bool isTelling();

    // What a message's source is called in the log.
    QString sourceName(const QString &sourceId) const;

private:
    static void log(QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString &source,
                    int lineNumber, const QString &message);
    QString courseFileName(const QUrl &served) const;
    QString archivePartName(const QUrl &served) const;

    // Messages of a page let go may still arrive: the few archives shown last are named.
    static constexpr qsizetype archivesKept = 4;
    struct ShownArchive
    {
        QString host;
        QString file;
    };
    CourseFolder m_course;
    QList<ShownArchive> m_archives;
};
