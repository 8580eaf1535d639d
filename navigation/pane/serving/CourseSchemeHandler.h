#pragma once

#include "navigation/CourseFolder.h"
#include "navigation/pane/serving/RequestReply.h"

#include <QWebEngineUrlSchemeHandler>

class ProgramEndpoint;

// Serves the files of the course folder to the pages written for the old engine, under one URL
// scheme: "zeran-course://course/<path in the course>". Old-engine pages are made ready for
// today's engine on the way (OldEnginePage), so that what the old engine read before running a
// script, conditional comments above all, holds before the parser sees the page; their style
// sheets too. Modern pages that hold the old engine's plug-ins (Flash movies, Windows Media
// Player) get the layer's plug-in parts; a movie shown as a frame gets a page that plays it, and a
// movie of Flash 5 or before is given its Russian text as today's movies hold it.
// Other modern pages and every other file go out as they lie. Only files inside the course
// are served, with the same rule as for pages shown from disk, and names that differ only in
// letter case are found, as they were on Windows.
class CourseSchemeHandler : public QWebEngineUrlSchemeHandler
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

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString fileOf(const QUrl &url) const;
    void answerMissing(QWebEngineUrlRequestJob *job);
    void serveFile(QWebEngineUrlRequestJob *job, const QString &path);
    // A page or style sheet of the course as the engine gets it: rewritten for the old engine
    // where it was written for it and is shown, given the plug-in parts where it is modern and
    // holds plug-ins; what a script reads goes as it is stored. Made apart from the window's
    // thread.
    static RequestReply::Content madeReady(const QString &path, bool shown);
    // A movie as the emulator gets it: one of Flash 5 or before in the strings of today's
    // movies (OldMovieText). Made apart from the window's thread.
    static RequestReply::Content movieOf(const QString &path);
    // A file as it lies, read by the engine in pieces. A page, a style sheet or a movie too large
    // for its rewriting (RewriteLimits) goes so; rewrites take their share of RewriteBudget.
    static RequestReply::Content asItLies(const QString &path, const QByteArray &type);
    static std::unique_ptr<QIODevice> opened(const QString &path);
    static QByteArray typeOf(const QString &path);

    CourseFolder m_course;
    ProgramEndpoint *m_endpoint;
};
