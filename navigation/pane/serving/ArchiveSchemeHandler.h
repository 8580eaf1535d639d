#pragma once

#include "navigation/pane/serving/RequestReply.h"

#include <QWebEngineUrlSchemeHandler>

#include <memory>

class ArchivePart;
class MhtmlArchive;
class ProgramEndpoint;

// Serves the parts of the web archive the document pane shows, from memory, under one URL scheme.
//
// A part lies at "zeran-archive://<host>/<path>", its path keeping the folders of its original URL
// (see ArchiveLocation), so relative references between parts resolve as they did when the page
// was saved. Every archive shown gets a fresh host: a URL of an archive no longer shown, or of a
// part the archive does not hold, finds nothing. No URL leads anywhere but into the archive.
// An archive whose page was written for the old engine has its pages and style sheets made
// ready for today's engine on the way, as course pages served by the program have; a modern page
// of an archive that holds plug-ins gets the layer's plug-in parts, and a movie of the archive
// shown as a frame gets a page that plays it; one of Flash 5 or before is given its Russian text
// as today's movies hold it.
class ArchiveSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static QByteArray schemeName();

    // Must run before the application object exists.
    static void registerScheme();

    explicit ArchiveSchemeHandler(ProgramEndpoint *endpoint, QObject *parent = nullptr);

    // Serves this archive from now on, in place of the one before; returns the URL of its root.
    QUrl show(std::shared_ptr<const MhtmlArchive> archive);

    // Serves nothing any more and lets go of the archive.
    void release();

    // Whether url names a part of the archive shown.
    bool serves(const QUrl &url) const;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QByteArray origin() const;
    const ArchivePart *partOf(const QUrl &url) const;
    // What a part is served from, held by the making of its content apart from the window's
    // thread while another archive may already be shown.
    struct Served
    {
        std::shared_ptr<const MhtmlArchive> archive;
        QByteArray origin;
        bool oldEngine;
        bool shown;
    };
    static RequestReply::Content contentOf(const ArchivePart &part, const Served &served);
    static QByteArray madeReady(const ArchivePart &part, const QByteArray &content,
                                const Served &served);
    static RequestReply::Content movieOf(const ArchivePart &part);
    // The part as the archive holds it, read by the engine in pieces. A page, a style sheet or
    // a movie too large for its rewriting (RewriteLimits) goes so; rewrites take their share of
    // RewriteBudget.
    static RequestReply::Content asItLies(const ArchivePart &part, const QByteArray &type);
    static bool isMovie(const ArchivePart &part);
    static QByteArray contentTypeOf(const ArchivePart &part, const QByteArray &content,
                                    bool oldEngine);

    ProgramEndpoint *m_endpoint;
    std::shared_ptr<const MhtmlArchive> m_archive;
    bool m_oldEngine = false;
    QString m_host;
    quint64 m_archivesShown = 0;
};
