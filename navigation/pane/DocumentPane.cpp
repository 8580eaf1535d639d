#include "navigation/pane/DocumentPane.h"

#include "navigation/pane/DialogPlacement.h"
#include "navigation/pane/DocumentNotice.h"
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "navigation/pane/StuckPageWatch.h"
#include "navigation/pane/compat/ModalFeatures.h"
#include "navigation/pane/guards/OutwardLink.h"
#include "navigation/pane/guards/RendererMemoryGuard.h"
#include "navigation/pane/guards/RequestPacer.h"
#include "navigation/pane/reading/DocumentFinder.h"
#include "navigation/pane/reading/DocumentPrinter.h"
#include "navigation/pane/reading/DocumentZoom.h"
#include "navigation/pane/reading/FindBar.h"
#include "navigation/pane/services/DocumentCookies.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"
#include "navigation/pane/serving/DocumentRequestFilter.h"
#include "navigation/pane/serving/MessagePage.h"
#include "navigation/pane/serving/ProgramEndpoint.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWheelEvent>

DocumentPane::DocumentPane(QWebEngineProfile *profile, const QString &courseFolder, QWidget *parent)
    : QWebEngineView(parent), m_profile(profile), m_course(courseFolder), m_source(m_course),
      m_console(m_course)
{
    setAccessibleName(QStringLiteral("Документ"));
    confineDocuments();
    m_memoryGuard = new RendererMemoryGuard(this);
    connect(m_memoryGuard, &RendererMemoryGuard::exceeded, this, &DocumentPane::stopGreedyDocument);
    connect(m_memoryGuard, &RendererMemoryGuard::programExceeded, this,
            &DocumentPane::stopDocument);
    m_stuckWatch = new StuckPageWatch(this);
    connect(m_stuckWatch, &StuckPageWatch::stuck, this, &DocumentPane::replaceStuckPage);
    m_pacer = new RequestPacer(this);
    connect(m_pacer, &RequestPacer::due, this, &DocumentPane::showDocument);
    // A load cut short by the next one ends unsuccessfully; only a document shown frees the way.
    connect(this, &QWebEngineView::loadFinished, m_pacer, [this](bool ok) {
        if (ok)
            m_pacer->shown();
    });
    connect(this, &QWebEngineView::renderProcessTerminated, this, &DocumentPane::reportRendererEnd);
    m_finder = new DocumentFinder(this);
    m_zoom = new DocumentZoom(this);
    m_printer = new DocumentPrinter(this);
    m_notice = new DocumentNotice(this);
    // The engine's widget fills what the margins leave, below the line.
    connect(m_notice, &DocumentNotice::roomChanged, this,
            [this](int height) { setContentsMargins(0, height, 0, 0); });
    // Asked for from inside the engine's call, answered from the event loop: the dialog that
    // follows waits for the reader, and the page must not be let go under the engine's call.
    connect(this, &QWebEngineView::printRequested, this, &DocumentPane::printForPage,
            Qt::QueuedConnection);
    newPage();
}

DocumentPane::~DocumentPane() = default;

void DocumentPane::confineDocuments()
{
    // Set here rather than left to the engine's defaults: scripts of course pages may read the
    // course's own files (frames of one course talk to each other), the request filter keeps
    // them inside the course, and nothing local reaches the network.
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    // Pages of the old engine played their background sound as soon as they were shown.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    m_filter = new DocumentRequestFilter(m_course, this);
    m_profile->setUrlRequestInterceptor(m_filter);
    DocumentCookies::install(m_profile);
    m_programEndpoint = new ProgramEndpoint(this);
    connect(m_programEndpoint, &ProgramEndpoint::modalDialogRequested, this,
            &DocumentPane::openModalDialog);
    m_courseHandler = new CourseSchemeHandler(m_course, m_programEndpoint, this);
    m_profile->installUrlSchemeHandler(CourseSchemeHandler::schemeName(), m_courseHandler);
}

DocumentPage *DocumentPane::newPage()
{
    auto *fresh = new DocumentPage(m_profile, m_filter, &m_console, this);
    fresh->setLinkTaker([this, fresh](const QUrl &url, const QUrl &document) {
        return takeLink(fresh, url, document);
    });
    // The reader's question about a link comes from the event loop too, as the print dialog.
    connect(fresh, &DocumentPage::outwardLinkFollowed, this, &DocumentPane::followOutwardLink,
            Qt::QueuedConnection);
    connect(fresh, &DocumentPage::oldScriptsSkipped, this, &DocumentPane::tellOfOldScripts);
    m_finder->follow(fresh);
    m_printer->follow(fresh);
    setPage(fresh);
    m_memoryGuard->watch(fresh);
    if (m_page)
        letGo(m_page);
    m_page = fresh;
    return fresh;
}

void DocumentPane::letGo(DocumentPage *page)
{
    // Letting the page go ends its renderer, and with it whatever its scripts were doing; what
    // it still tells on its way reaches nothing of the document shown.
    page->disconnect(this);
    page->disconnect(m_finder);
    page->disconnect(m_printer);
    page->deleteLater();
}

void DocumentPane::openDocument(const QString &path)
{
    emit documentRequested(path);
    m_pacer->request(path);
}

void DocumentPane::prepareFor(const QString &path)
{
    const ShownDocument document = m_source.open(path);
    if (document.kind != ShownDocument::Kind::Page)
        return;
    // An empty document on the same origin; the pane still shows nothing.
    if (document.url.isLocalFile()) {
        m_page->show(DocumentRequestFilter::emptyFileUrl());
        return;
    }
    QUrl empty = document.url;
    empty.setPath(ProgramEndpoint::emptyPagePath());
    m_page->show(empty);
}

void DocumentPane::showDocument(const QString &path)
{
    // The archive shown before is let go whatever comes next, and so is a dialog of its. A page
    // whose script waited on the dialog would go on from where it waited: it is let go too,
    // with its renderer and whatever it would do next.
    if (m_modalDialog) {
        endModalDialog();
        newPage();
    }
    m_notice->hide();
    if (m_archiveHandler)
        m_archiveHandler->release();
    present(m_source.open(path));
}

void DocumentPane::present(const ShownDocument &document)
{
    switch (document.kind) {
    case ShownDocument::Kind::Page:
        showCoursePage(document.url);
        break;
    case ShownDocument::Kind::Archive: {
        const QUrl root = archiveHandler()->show(document.archive);
        m_console.showsArchive(root, document.file);
        newPage()->show(root);
        break;
    }
    case ShownDocument::Kind::Message:
        showMessage(document.title, document.text);
        break;
    }
}

void DocumentPane::showCoursePage(const QUrl &url)
{
    // A course page after another, or after a message of the program's own, keeps the page
    // and its view, which makes it quick; an archive's page is let go with its renderer, and so
    // is a page that asked for dialogs in a loop, as it would hold the next document, one that
    // asks its reader, whose question would hold it too and goes with its document, and one
    // that played a movie, whose emulator would hold its memory.
    const QUrl shown = m_page ? m_page->document() : QUrl();
    if (m_page && !m_page->askedBeyondItsDialogs() && !m_page->isAskingReader() &&
        !m_page->playedMovie() &&
        (shown.isLocalFile() || shown.isEmpty() ||
         shown.scheme() == QLatin1String(CourseSchemeHandler::schemeName()))) {
        m_page->show(url);
        m_stuckWatch->watch(m_page);
        return;
    }
    newPage()->show(url);
}

bool DocumentPane::takeLink(DocumentPage *page, const QUrl &url, const QUrl &document)
{
    const QString file = courseFileOf(url, document);
    if (file.isEmpty())
        return false;
    // A link between served pages stays with the engine, which the program serves apart from
    // the window's thread, unless it leads to no page; a file from disk is taken where it lies
    // under another name, is to be served or leads to no page.
    const std::optional<ShownDocument> problem = m_source.problemWithReference(file);
    if (!problem && !url.isLocalFile())
        return false;
    ShownDocument shown = problem ? *problem : m_source.follow(file);
    switch (shown.kind) {
    case ShownDocument::Kind::Archive:
        return false;
    case ShownDocument::Kind::Page:
        if (shown.url == url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment))
            return false;
        if (url.hasQuery())
            shown.url.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
        if (url.hasFragment())
            shown.url.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
        break;
    case ShownDocument::Kind::Message:
        DocumentConsole::tell(file, shown.text);
        break;
    }
    // Once the engine is done with this request, and only while the document that followed the
    // link is the one shown.
    QMetaObject::invokeMethod(
        this,
        [this, page = QPointer<DocumentPage>(page), key = page->documentKey(), shown] {
            if (page && page == m_page && page->documentKey() == key)
                present(shown);
        },
        Qt::QueuedConnection);
    return true;
}

QString DocumentPane::courseFileOf(const QUrl &url, const QUrl &document) const
{
    // A link reaches the course as its page does: from disk the files on disk, served what the
    // program serves.
    if (url.isLocalFile())
        return document.isLocalFile() ? m_course.find(url.toLocalFile()) : QString();
    const QString course = QString::fromLatin1(CourseSchemeHandler::schemeName());
    if (url.scheme() != course || document.scheme() != course || url.host() != document.host() ||
        ProgramEndpoint::isFor(url))
        return {};
    const QString inCourse = CourseSchemeHandler::pathInCourseOf(url);
    if (inCourse.isEmpty())
        return {};
    return m_course.find(m_course.root() + QLatin1Char('/') + inCourse);
}

void DocumentPane::replaceStuckPage()
{
    // A page whose script waits on its dialog waits on the reader, as one asking a question
    // does: it is looked at again later. The dialog is the document's, as the next document
    // ends it.
    if (m_modalDialog) {
        m_stuckWatch->watch(m_page);
        return;
    }
    // Letting the stuck page go ends its renderer; the document comes in a page of its own.
    const QUrl document = m_page->document();
    newPage()->show(document);
}

void DocumentPane::showMessage(const QString &title, const QString &text)
{
    newPage()->showHtml(MessagePage::html(title, text));
}

ArchiveSchemeHandler *DocumentPane::archiveHandler()
{
    if (m_archiveHandler)
        return m_archiveHandler;
    m_archiveHandler = new ArchiveSchemeHandler(m_programEndpoint, this);
    m_profile->installUrlSchemeHandler(ArchiveSchemeHandler::schemeName(), m_archiveHandler);
    return m_archiveHandler;
}

void DocumentPane::followOutwardLink(const QUrl &url, bool clicked)
{
    // Only a link the reader followed may leave the program; what a script follows goes nowhere.
    if (clicked && m_gesture.take())
        OutwardLink::offer(this, url);
}

ModalDocumentDialog *DocumentPane::modalDialog() const
{
    return m_modalDialog;
}

void DocumentPane::openModalDialog(QWebEngineUrlRequestJob *job, const QUrl &page,
                                   const QString &features, const QString &arguments,
                                   const QString &documentKey)
{
    // A dialog only for the document shown and a page that is there to be shown, a few a
    // document; past them the calling script goes on at once with no value.
    if (!m_page || !isAskedByDocumentShown(job, documentKey) || !isServed(page) ||
        !m_page->takeModalDialogTurn()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // One dialog at a time, as a page waiting on one can ask for no other.
    endModalDialog();
    m_modalDialog = new ModalDocumentDialog(m_profile, m_filter, &m_console, job, this);
    m_memoryGuard->watch(m_modalDialog->page());
    m_modalDialog->open(page, arguments, dialogGeometry(ModalFeatures::sizeOf(features)));
}

void DocumentPane::endModalDialog()
{
    // Ended, the dialog is no longer the document's: what its page asks for from now on opens
    // nothing.
    if (m_modalDialog)
        m_modalDialog->end();
    m_modalDialog.clear();
}

bool DocumentPane::isAskedByDocumentShown(const QWebEngineUrlRequestJob *job,
                                          const QString &documentKey) const
{
    // By the document shown or its dialog's page; a document gone, or a dialog ended, may
    // still ask.
    const bool byDocument = documentKey == m_page->documentKey() ||
                            (m_modalDialog && documentKey == m_modalDialog->page()->documentKey());
    const QUrl url = job->requestUrl();
    const QUrl document = m_page->document();
    return byDocument && url.scheme() == document.scheme() && url.host() == document.host();
}

bool DocumentPane::isServed(const QUrl &page) const
{
    return page.scheme() == QLatin1String(CourseSchemeHandler::schemeName())
               ? m_courseHandler->serves(page)
               : m_archiveHandler && m_archiveHandler->serves(page);
}

QRect DocumentPane::dialogGeometry(const QSize &requested) const
{
    const QScreen *shownOn = screen();
    const QRect workArea = shownOn ? shownOn->availableGeometry() : QRect(QPoint(), requested);
    return DialogPlacement::within(requested, QRect(mapToGlobal(QPoint()), size()), workArea);
}

void DocumentPane::tellOfOldScripts()
{
    m_notice->tell(QStringLiteral("Части этого документа написаны на VBScript и здесь не "
                                  "выполняются: кнопки, которые на них опираются, ничего не "
                                  "делают."));
}

void DocumentPane::printForPage()
{
    // A page asks for printing as often as it likes; its print dialogs are limited like its
    // other dialogs, and asking again while one is open counts for nothing.
    if (!m_printer->isPrinting() && m_page && m_page->takeDialogTurn())
        m_printer->print();
}

void DocumentPane::stopGreedyDocument(QWebEnginePage *page, qint64 residentKiB)
{
    // A page let go already ends with its renderer; a dialog's page ends with its dialog, and
    // the document that opened it with it.
    const bool ofDialog = m_modalDialog && page == m_modalDialog->page();
    if (page != m_page && !ofDialog)
        return;
    stopDocument(residentKiB, m_memoryGuard->limitKiB());
}

void DocumentPane::stopDocument(qint64 residentKiB, qint64 limitKiB)
{
    endModalDialog();
    showMessage(
        QStringLiteral("Документ остановлен"),
        QStringLiteral("Документ занял больше памяти, чем допустимо (%1 МБ из %2 МБ), и был "
                       "остановлен, чтобы не мешать работе компьютера. Выберите другой документ.")
            .arg(residentKiB / 1024)
            .arg(limitKiB / 1024));
}

void DocumentPane::reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status,
                                     int exitCode)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    showMessage(
        QStringLiteral("Показ документа прервался"),
        QStringLiteral("Процесс, который показывает документы, завершился аварийно (код %1). "
                       "Выберите документ ещё раз.")
            .arg(exitCode));
}

QMenu *DocumentPane::createContextMenu()
{
    // Nothing that leaves the document or saves files.
    auto *menu = new QMenu(this);
    menu->addAction(page()->action(QWebEnginePage::Copy));
    menu->addAction(page()->action(QWebEnginePage::SelectAll));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Найти…"), m_finder, &DocumentFinder::show);
    menu->addAction(QStringLiteral("Печать…"), m_printer, &DocumentPrinter::print);
    return menu;
}

void DocumentPane::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DocumentPane::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    m_finder->place();
    m_notice->place();
}

void DocumentPane::childEvent(QChildEvent *event)
{
    QWebEngineView::childEvent(event);
    // The engine draws into a child widget of its own, which receives the reader's input.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool DocumentPane::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_finder || watched == m_finder->bar())
        return QWebEngineView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        m_gesture.record();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            m_gesture.record();
        break;
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            m_zoom->turnWheel(wheel->angleDelta().y());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}
