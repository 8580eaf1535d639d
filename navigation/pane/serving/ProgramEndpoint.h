#pragma once

#include <QObject>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

// What the program answers itself on the origin of a document it serves, under one reserved
// folder: the old-engine layer's script, the plug-in parts of it that modern pages with plug-ins
// get, the Flash emulator and the fonts for its device text, and the modal dialogs the layer's
// showModalDialog asks for. A dialog is asked for with a synchronous request, which is answered
// only when the dialog closes: that is what makes the page's script wait for it, as it waited in
// the old engine.
class ProgramEndpoint : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether url lies in the reserved folder.
    static bool isFor(const QUrl &url);
    // An empty page there, on which the pane gets the origin's renderer ready.
    static QString emptyPagePath();

    void answer(QWebEngineUrlRequestJob *job);

signals:
    // A document asks for a modal dialog showing page, of its own origin, with the dialog's
    // features and arguments (JSON) as the page gave them and the document's key
    // (DocumentKey). The job is answered by whoever takes the request, when the dialog closes.
    void modalDialogRequested(QWebEngineUrlRequestJob *job, const QUrl &page,
                              const QString &features, const QString &arguments,
                              const QString &documentKey);

private:
    void askForDialog(QWebEngineUrlRequestJob *job);
    static void serveEmulatorFile(QWebEngineUrlRequestJob *job, const QString &name);
    static void serveFont(QWebEngineUrlRequestJob *job, const QString &name);
};
