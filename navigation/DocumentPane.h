#pragma once

#include "navigation/CourseFolder.h"
#include "navigation/UserGesture.h"

#include <QKeySequence>
#include <QMenu>
#include <QWebEnginePage>

#include <QWebEngineView>
#include <memory>

class ArchiveSchemeHandler;
class DocumentPage;
class DocumentRequestFilter;
class FindBar;
class RendererMemoryGuard;
class RequestPacer;
class QPrinter;
class QWebEngineProfile;

// The document pane: shows one course document at a time, a page or a web archive, from the
// course folder it is given. Every document gets a page of its own: a page whose scripts never
// end or eat memory is let go when the next document comes.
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

    // The reader's comforts: finding a word, zoom and printing. The keys are those of any
    // document viewer and work wherever the focus is in the window.
    int zoomPercent() const { return zoom; }
    FindBar *findBar() const { return finder; }
    QMenu *createContextMenu();

    RendererMemoryGuard *memoryGuard() const { return m_memoryGuard; }

public slots:
    void showFindBar();
    void closeFindBar();
    void findNext();
    void findPrevious();
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void printDocument();
    // Prints what is shown. A printer that writes a PDF file gets one with the document's
    // text, not a picture of the pages.
    void printTo(QPrinter *target);

signals:
    // Told for every document asked for, at once, also for one the next request makes useless.
    void documentRequested(const QString &path);
    void printed(bool success);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confineDocuments(QWebEngineProfile *profile);
    DocumentPage *newPage();
    void followOutwardLink(const QUrl &url, bool clicked);
    void printForPage();
    void stopGreedyDocument(qint64 residentKiB);
    void startRenderer();
    void createReaderComforts();
    void addShortcut(const QKeySequence &keys, void (DocumentPane::*slot)());
    void findAgain(bool backward);
    void find(const QString &text, bool backward);
    void setZoom(int percent);
    void applyZoom();
    void placeFindBar();
    void finishPrinting(bool success);
    void reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void showDocument(const QString &path);
    void openArchive(const QString &path);
    ArchiveSchemeHandler *archiveHandler();
    void showMessage(const QString &title, const QString &text);

    QWebEngineProfile *m_profile;
    CourseFolder m_course;
    DocumentPage *m_page = nullptr;
    DocumentRequestFilter *m_filter = nullptr;
    RendererMemoryGuard *m_memoryGuard = nullptr;
    UserGesture m_gesture;
    ArchiveSchemeHandler *m_archiveHandler = nullptr;
    FindBar *finder = nullptr;
    RequestPacer *pacer = nullptr;
    int zoom = 100;
    // The printer must outlive the engine's printing, which ends after print() returns.
    std::unique_ptr<QPrinter> printer;
};
