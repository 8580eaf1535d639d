#pragma once

#include "navigation/pane/serving/ServedSchemeHandler.h"

#include <memory>

class ArchivePart;
class MhtmlArchive;

// Serves the parts of the web archive the document pane shows under one URL scheme, as
// ServedContent decides: from the archive's file, in pieces as the engine reads them, or made
// ready for today's engine (an archive whose page was written for the old engine is made ready
// as course pages served by the program are).
//
// A part lies at "zeran-archive://<host>/<path>", its path keeping the folders of its original URL
// (see ArchiveLocation), so relative references between parts resolve as they did when the page
// was saved. Every archive shown gets a fresh host: a URL of an archive no longer shown, or of a
// part the archive does not hold, finds nothing. No URL leads anywhere but into the archive.
class ArchiveSchemeHandler : public ServedSchemeHandler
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

protected:
    bool servesHost(const QUrl &url) const override;
    void serveFile(QWebEngineUrlRequestJob *job) override;

private:
    QByteArray origin() const;
    const ArchivePart *partOf(const QUrl &url) const;

    std::shared_ptr<const MhtmlArchive> m_archive;
    bool m_oldEngine = false;
    QString m_host;
    quint64 m_archivesShown = 0;
};
