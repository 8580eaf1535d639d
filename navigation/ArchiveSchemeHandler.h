#pragma once

#include <QWebEngineUrlSchemeHandler>

#include <memory>

class MhtmlArchive;

// Serves the parts of the web archive the document pane shows, from memory, under one URL scheme.
//
// A part lies at "zeran-archive://<host>/<path>", its path keeping the folders of its original URL
// (see ArchiveLocation), so relative references between parts resolve as they did when the page
// was saved. Every archive shown gets a fresh host: a URL of an archive no longer shown, or of a
// part the archive does not hold, finds nothing. No URL leads anywhere but into the archive.
class ArchiveSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static QByteArray schemeName();

    // Must run before the application object exists.
    static void registerScheme();

    explicit ArchiveSchemeHandler(QObject *parent = nullptr);

    // Serves this archive from now on, in place of the one before; returns the URL of its root.
    QUrl show(std::shared_ptr<const MhtmlArchive> archive);

    // Serves nothing any more and lets go of the archive.
    void release();

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QByteArray origin() const;

    std::shared_ptr<const MhtmlArchive> m_archive;
    QString m_host;
    quint64 m_archivesShown = 0;
};
