#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

class ArchiveSchemeHandler;
class QWebEngineProfile;

// The document pane: shows one course document at a time, a page or a web archive.
class DocumentPane : public QWebEngineView
{
    Q_OBJECT

public:
    // The profile belongs to the caller and must outlive the pane.
    DocumentPane(QWebEngineProfile *profile, QWidget *parent = nullptr);

    // Shows the file at the given full path in place of the document shown. Returns at once;
    // the engine loads and draws on its own.
    void openDocument(const QString &path);

signals:
    // Told for every document asked for, before it is loaded.
    void documentRequested(const QString &path);

private:
    void startRenderer();
    void reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void openArchive(const QString &path);
    ArchiveSchemeHandler *archiveHandler();
    void showMessage(const QString &title, const QString &text);

    ArchiveSchemeHandler *m_archiveHandler = nullptr;
};
