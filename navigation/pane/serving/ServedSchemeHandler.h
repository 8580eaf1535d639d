#pragma once

#include "navigation/pane/serving/ServedContent.h"

#include <QWebEngineUrlSchemeHandler>

#include <functional>
#include <memory>

class ProgramEndpoint;
class QIODevice;

// A scheme whose documents the program serves: the course for old-engine lessons, the archive
// shown. Every request to it goes through the same door before a file is looked for: only its
// host is served, only GET is answered, and the program's own files on a document's origin
// (ProgramEndpoint) come before any of the document's. The files go to the engine as
// ServedContent decides, made apart from the window's thread.
class ServedSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    void requestStarted(QWebEngineUrlRequestJob *job) final;

protected:
    ServedSchemeHandler(ProgramEndpoint *endpoint, QObject *parent);

    // Whether url names the host this scheme serves now.
    virtual bool servesHost(const QUrl &url) const = 0;
    // Answers a request for a file of the document, past the door.
    virtual void serveFile(QWebEngineUrlRequestJob *job) = 0;

    // Opens the file as it lies for the engine, on the window's thread.
    using Opener = std::function<std::unique_ptr<QIODevice>()>;
    // Answers job with file, as ServedContent decides; asItLies, called apart from the window's
    // thread, gives what opens the file as it lies.
    static void answer(QWebEngineUrlRequestJob *job, ServedContent::File file,
                       ServedContent::Source source, std::function<Opener()> asItLies);

private:
    static ServedContent::Purpose purposeOf(const QWebEngineUrlRequestJob *job);

    ProgramEndpoint *m_endpoint;
};
