#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the engine gets of a file the program serves, decided once for the course's files and
// the archive's parts alike, apart from the window's thread: a movie shown as a frame gets a
// page that plays it; a movie of Flash 5 or before its Russian text as today's movies hold it
// (OldMovieText); a page written for the old engine the layer's rewrite (OldEnginePage), a
// modern page that holds plug-ins the plug-in parts (PluginPage); a style sheet the old engine's
// rewrite (OldStyleSheet); an archive's page or style sheet its references pointed into the
// archive first. Anything else, what a script reads, and what is too large for its rewriting
// (RewriteLimits) goes as it lies; a rewrite takes its share of RewriteBudget first.
class ServedContent
{
public:
    // What the request is for, as RequestPurpose tells it.
    enum class Purpose { Frame, Shown, Read };

    // A file as its source holds it.
    struct File
    {
        QString name;        // its file name, which tells a movie or a page from disk
        QByteArray mimeType; // its type as its source gives it ("type/subtype")
        QByteArray charset;  // the character set its source declares, if it declares one
        qint64 size = 0;     // its size as stored, at least as large as its content
        std::function<QByteArray(qint64 length)> start; // its first bytes
        std::function<QByteArray()> whole;              // all of it
    };

    // Where the file comes from: the course, or the archive shown.
    struct Source
    {
        bool archive = false;
        // The archive's page was written for the old engine.
        bool oldEngine = false;
        // An archive's page or style sheet with its references pointed into the archive.
        std::function<QByteArray(const QByteArray &)> intoArchive;
    };

    struct Answer
    {
        enum class Kind { Made, AsItLies };
        Kind kind;
        QByteArray type;
        QByteArray body; // what was made; nothing for a file as it lies
    };

    static Answer of(const File &file, Purpose purpose, const Source &source);

private:
    static Answer movie(const File &file, Purpose purpose);
    static Answer page(const File &file, Purpose purpose, const Source &source);
    static Answer styleSheet(const File &file, Purpose purpose, const Source &source);
    // Another document of an archive (XHTML): its references pointed into the archive.
    static Answer archivesDocument(const File &file, Purpose purpose, const Source &source);
    static QByteArray pageType(const File &file, const QByteArray &bytes, const Source &source);
    static QByteArray madeReady(const QByteArray &page, const Source &source);
};
