#pragma once

#include "navigation/CourseFolder.h"
#include "navigation/pane/serving/ServedSchemeHandler.h"

#include <memory>

class QIODevice;

// Serves the files of the course folder under one URL scheme,
// "zeran-course://course/<path in the course>", to the pages the program serves rather than
// shows from disk: those written for the old engine, modern ones that hold its plug-ins, and the
// movies a link leads to; each file as ServedContent decides. Only files inside the course are
// served, with the same rule as for pages shown from disk, and names that differ only in letter
// case, or that an unpacking tool left with Windows' backslashes, are found, as they were on
// Windows. A frame whose page is missing gets the program's message in place of the engine's.
class CourseSchemeHandler : public ServedSchemeHandler
{
    Q_OBJECT

public:
    static QByteArray schemeName();

    // Must run before the application object exists.
    static void registerScheme();

    // The URL under which a page of the course, given by its path inside the course, is served.
    static QUrl urlOf(const QString &pathInCourse);
    // The path inside the course a URL of the scheme names, as written; empty for one that would
    // climb out of it.
    static QString pathInCourseOf(const QUrl &url);

    CourseSchemeHandler(const CourseFolder &course, ProgramEndpoint *endpoint,
                        QObject *parent = nullptr);

    // Whether url names a file this handler serves.
    bool serves(const QUrl &url) const;

protected:
    bool servesHost(const QUrl &url) const override;
    void serveFile(QWebEngineUrlRequestJob *job) override;

private:
    QString fileOf(const QUrl &url) const;
    void answerMissing(QWebEngineUrlRequestJob *job);
    static std::unique_ptr<QIODevice> opened(const QString &path);

    CourseFolder m_course;
};
