#pragma once

#include "navigation/pane/guards/UserGesture.h"
#include "navigation/pane/serving/DocumentConsole.h"
#include "navigation/pane/serving/DocumentSource.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

class ArchiveSchemeHandler;
class CourseSchemeHandler;
class DocumentNotice;
class DocumentFinder;
class DocumentPage;
class DocumentPrinter;
class DocumentRequestFilter;
class DocumentZoom;
class ModalDocumentDialog;
class ProgramEndpoint;
class QMenu;
class QWebEngineUrlRequestJob;
class QWebEngineProfile;
class RendererMemoryGuard;
class RequestPacer;
class StuckPageWatch;

// The document pane: shows one course document at a time, a page or a web archive, from the
// course folder it is given, or a message when a document cannot be shown. A course page
// follows a course page or a message in the same page, which is quick; a page that does not take
// the next document (a script of the one before never returns) is let go for a new one, as is a
// page that eats memory. Archives and messages get a page of their own. Finding, zoom and
// printing are the reader's comforts around it. Pages written for the old engine are served by
// the program, which gives them what that engine gave them, modal dialogs included.
class DocumentPane : public QWebEngineView
{
    Q_OBJECT

public:
    // The profile belongs to the caller and must outlive the pane; the pane sets what its
    // documents may do on it.
    DocumentPane(QWebEngineProfile *profile, const QString &courseFolder,
                 QWidget *parent = nullptr);
    ~DocumentPane() override;

    // Shows the file at the given full path in place of the document shown. Returns at once;
    // the engine loads and draws on its own. Of requests quicker than the engine, the latest
    // is shown.
    void openDocument(const QString &path);
    // Gets the renderer for the origin of the document at path ready, before the reader asks
    // for it: the engine starts a renderer of its own for each origin, which would otherwise
    // make the first document slower than the ones after it.
    void prepareFor(const QString &path);

    DocumentFinder *finder() const { return m_finder; }
    DocumentZoom *zoom() const { return m_zoom; }
    DocumentPrinter *printer() const { return m_printer; }
    RendererMemoryGuard *memoryGuard() const { return m_memoryGuard; }
    DocumentNotice *notice() const { return m_notice; }
    // The modal dialog a page of the document shown opened, while it is open.
    ModalDocumentDialog *modalDialog() const;
    // Only what suits reading: copy, select all, find and print.
    QMenu *createContextMenu();

signals:
    // Told for every document asked for, at once, also for one the next request makes useless.
    void documentRequested(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confineDocuments();
    DocumentPage *newPage();
    void letGo(DocumentPage *page);
    void showDocument(const QString &path);
    void present(const ShownDocument &document);
    void showCoursePage(const QUrl &url);
    bool takeLink(DocumentPage *page, const QUrl &url, const QUrl &document);
    QString courseFileOf(const QUrl &url, const QUrl &document) const;
    void replaceStuckPage();
    void showMessage(const QString &title, const QString &text);
    ArchiveSchemeHandler *archiveHandler();
    void followOutwardLink(const QUrl &url, bool clicked);
    void openModalDialog(QWebEngineUrlRequestJob *job, const QUrl &page, const QString &features,
                         const QString &arguments, const QString &documentKey);
    void endModalDialog();
    bool isAskedByDocumentShown(const QWebEngineUrlRequestJob *job,
                                const QString &documentKey) const;
    bool isServed(const QUrl &page) const;
    QRect dialogGeometry(const QSize &requested) const;
    void tellOfOldScripts();
    void printForPage();
    void stopGreedyDocument(QWebEnginePage *page, qint64 residentKiB);
    void stopDocument(qint64 residentKiB, qint64 limitKiB);
    void reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);

    QWebEngineProfile *m_profile;
    CourseFolder m_course;
    DocumentSource m_source;
    DocumentConsole m_console;
    DocumentRequestFilter *m_filter = nullptr;
    DocumentPage *m_page = nullptr;
    ArchiveSchemeHandler *m_archiveHandler = nullptr;
    ProgramEndpoint *m_programEndpoint = nullptr;
    CourseSchemeHandler *m_courseHandler = nullptr;
    QPointer<ModalDocumentDialog> m_modalDialog;
    DocumentNotice *m_notice = nullptr;
    RequestPacer *m_pacer = nullptr;
    RendererMemoryGuard *m_memoryGuard = nullptr;
    StuckPageWatch *m_stuckWatch = nullptr;
    UserGesture m_gesture;
    DocumentFinder *m_finder = nullptr;
    DocumentZoom *m_zoom = nullptr;
    DocumentPrinter *m_printer = nullptr;
};
