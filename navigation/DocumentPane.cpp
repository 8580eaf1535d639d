#include "navigation/DocumentPane.h"

#include "navigation/ArchiveSchemeHandler.h"
#include "navigation/DocumentPage.h"
#include "navigation/DocumentRequestFilter.h"
#include "navigation/FindBar.h"
#include "navigation/OutwardLink.h"
#include "navigation/RendererMemoryGuard.h"
#include "navigation/RequestPacer.h"
#include "navigation/ZoomSteps.h"
#include "navigation/archive/ArchivePath.h"
#include "navigation/archive/ArchiveProblemText.h"
#include "navigation/archive/ArchiveReader.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWheelEvent>

DocumentPane::DocumentPane(QWebEngineProfile *profile, const QString &courseFolder, QWidget *parent)
    : QWebEngineView(parent), m_profile(profile), m_course(courseFolder)
{
    confineDocuments(profile);
    m_memoryGuard = new RendererMemoryGuard(this);
    connect(m_memoryGuard, &RendererMemoryGuard::exceeded, this, &DocumentPane::stopGreedyDocument);
    pacer = new RequestPacer(this);
    connect(pacer, &RequestPacer::due, this, &DocumentPane::showDocument);
    // A load cut short by the next one ends unsuccessfully; only a document shown frees the way.
    connect(this, &QWebEngineView::loadFinished, pacer, [this](bool ok) {
        if (ok)
            pacer->shown();
    });
    connect(this, &QWebEngineView::renderProcessTerminated, this, &DocumentPane::reportRendererEnd);
    startRenderer();
    createReaderComforts();
}

DocumentPane::~DocumentPane() = default;

void DocumentPane::confineDocuments(QWebEngineProfile *profile)
{
    // Set here rather than left to the engine's defaults: scripts of course pages may read the
    // course's own files (frames of one course talk to each other), the request filter keeps
    // them inside the course, and nothing local reaches the network.
    QWebEngineSettings *settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    m_filter = new DocumentRequestFilter(m_course, this);
    profile->setUrlRequestInterceptor(m_filter);
}

DocumentPage *DocumentPane::newPage()
{
    auto *fresh = new DocumentPage(m_profile, m_filter, this);
    connect(fresh, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) {
                finder->showMatches(result.activeMatch(), result.numberOfMatches());
            });
    connect(fresh, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool success) { finishPrinting(success); });
    connect(fresh, &DocumentPage::outwardLinkFollowed, this, &DocumentPane::followOutwardLink);
    setPage(fresh);
    m_memoryGuard->watch(fresh);
    // Letting the page go ends its renderer, and with it whatever its scripts were doing.
    if (m_page)
        m_page->deleteLater();
    m_page = fresh;
    return fresh;
}

void DocumentPane::startRenderer()
{
    // An empty page gives the window its final kind of surface before it is first shown, so
    // that the window keeps the maximized state it asks for.
    newPage()->showHtml(QString());
}

void DocumentPane::createReaderComforts()
{
    setAccessibleName(tr("Документ"));
    finder = new FindBar(this);
    finder->hide();
    connect(finder, &FindBar::searchRequested, this, &DocumentPane::find);
    connect(finder, &FindBar::closeRequested, this, &DocumentPane::closeFindBar);
    // The engine may reset the zoom for a new document; the reader's choice holds.
    connect(this, &QWebEngineView::loadStarted, this, &DocumentPane::applyZoom);
    connect(this, &QWebEngineView::loadFinished, this, &DocumentPane::applyZoom);
    connect(this, &QWebEngineView::printRequested, this, &DocumentPane::printForPage);
    connect(this, &QWebEngineView::printFinished, this, &DocumentPane::finishPrinting);

    addShortcut(QKeySequence::Find, &DocumentPane::showFindBar);
    addShortcut(QKeySequence(Qt::Key_F3), &DocumentPane::findNext);
    addShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &DocumentPane::findPrevious);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), &DocumentPane::zoomIn);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &DocumentPane::zoomIn);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &DocumentPane::zoomOut);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &DocumentPane::resetZoom);
    addShortcut(QKeySequence::Print, &DocumentPane::printDocument);
}

void DocumentPane::addShortcut(const QKeySequence &keys, void (DocumentPane::*slot)())
{
    auto *shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
}

void DocumentPane::showFindBar()
{
    placeFindBar();
    finder->show();
    finder->raise();
    finder->focusField();
    if (!finder->text().isEmpty())
        find(finder->text(), false);
}

void DocumentPane::closeFindBar()
{
    finder->hide();
    page()->findText(QString());
    setFocus(Qt::OtherFocusReason);
}

void DocumentPane::findNext()
{
    findAgain(false);
}

void DocumentPane::findPrevious()
{
    findAgain(true);
}

void DocumentPane::findAgain(bool backward)
{
    // With nothing to find yet, the keys open the bar to type into.
    if (finder->isHidden() || finder->text().isEmpty())
        showFindBar();
    else
        find(finder->text(), backward);
}

void DocumentPane::find(const QString &text, bool backward)
{
    page()->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void DocumentPane::placeFindBar()
{
    const int height = finder->sizeHint().height();
    finder->setGeometry(0, this->height() - height, width(), height);
}

void DocumentPane::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    placeFindBar();
}

void DocumentPane::zoomIn()
{
    setZoom(ZoomSteps::larger(zoom));
}

void DocumentPane::zoomOut()
{
    setZoom(ZoomSteps::smaller(zoom));
}

void DocumentPane::resetZoom()
{
    setZoom(ZoomSteps::normal);
}

void DocumentPane::setZoom(int percent)
{
    zoom = percent;
    applyZoom();
}

void DocumentPane::applyZoom()
{
    const qreal factor = zoom / 100.0;
    if (!qFuzzyCompare(zoomFactor(), factor))
        setZoomFactor(factor);
}

void DocumentPane::printDocument()
{
    if (printer)
        return;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) {
        printer.reset();
        return;
    }
    printTo(printer.get());
}

void DocumentPane::printTo(QPrinter *target)
{
    if (target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty())
        page()->printToPdf(target->outputFileName(), target->pageLayout());
    else
        print(target);
}

void DocumentPane::finishPrinting(bool success)
{
    printer.reset();
    emit printed(success);
}

QMenu *DocumentPane::createContextMenu()
{
    // Only what suits reading: nothing that leaves the document or saves files.
    auto *menu = new QMenu(this);
    menu->addAction(page()->action(QWebEnginePage::Copy));
    menu->addAction(page()->action(QWebEnginePage::SelectAll));
    menu->addSeparator();
    menu->addAction(tr("Найти…"), this, &DocumentPane::showFindBar);
    menu->addAction(tr("Печать…"), this, &DocumentPane::printDocument);
    return menu;
}

void DocumentPane::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DocumentPane::childEvent(QChildEvent *event)
{
    QWebEngineView::childEvent(event);
    // The engine draws into a child widget of its own, which receives the wheel.
    if (event->added() && event->child()->isWidgetType() && event->child() != finder)
        event->child()->installEventFilter(this);
}

bool DocumentPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        m_gesture.record();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            m_gesture.record();
    }
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int turn = wheel->angleDelta().y();
            if (turn > 0)
                zoomIn();
            else if (turn < 0)
                zoomOut();
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

void DocumentPane::reportRendererEnd(QWebEnginePage::RenderProcessTerminationStatus status,
                                     int exitCode)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    // The engine starts a new renderer for the next page it is given.
    showMessage(tr("Показ документа прервался"),
                tr("Процесс, который показывает документы, завершился аварийно (код %1). "
                   "Выберите документ ещё раз.")
                    .arg(exitCode));
}

void DocumentPane::openDocument(const QString &path)
{
    emit documentRequested(path);
    pacer->request(path);
}

void DocumentPane::showDocument(const QString &path)
{
    // The archive shown before is let go whatever comes next.
    if (m_archiveHandler)
        m_archiveHandler->release();
    const QFileInfo file(path);
    if (!file.isFile()) {
        showMessage(
            tr("Документ не найден"),
            tr("Файла «%1» нет. Проверьте, что папка курса лежит рядом с программой.").arg(path));
        return;
    }
    if (!file.isReadable()) {
        showMessage(tr("Документ не открывается"),
                    tr("Файл «%1» нельзя прочитать: нет прав на чтение.").arg(path));
        return;
    }
    if (!m_course.holds(path)) {
        showMessage(tr("Документ не открывается"),
                    tr("Файл «%1» ведёт за пределы папки курса; такие документы не "
                       "показываются.")
                        .arg(path));
        return;
    }
    if (ArchivePath::isArchive(path)) {
        openArchive(path);
        return;
    }
    newPage()->show(QUrl::fromLocalFile(path));
}

void DocumentPane::openArchive(const QString &path)
{
    // Read afresh on every open: the file may have changed since it was last shown.
    const ArchiveReadResult result = ArchiveReader::readFile(path);
    if (!result.archive) {
        showMessage(ArchiveProblemText::title(), ArchiveProblemText::explain(result.problem, path));
        return;
    }
    newPage()->show(archiveHandler()->show(result.archive));
}

ArchiveSchemeHandler *DocumentPane::archiveHandler()
{
    if (m_archiveHandler)
        return m_archiveHandler;
    m_archiveHandler = new ArchiveSchemeHandler(this);
    m_profile->installUrlSchemeHandler(ArchiveSchemeHandler::schemeName(), m_archiveHandler);
    return m_archiveHandler;
}

void DocumentPane::showMessage(const QString &title, const QString &text)
{
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style>body{font-family:sans-serif;margin:2em;color:#000080}"
                       "h1{font-size:1.4em}</style></head>"
                       "<body><h1>%1</h1><p>%2</p></body></html>")
            .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    newPage()->showHtml(html);
}

void DocumentPane::followOutwardLink(const QUrl &url, bool clicked)
{
    // Only a link the reader followed may leave the program; what a script follows goes nowhere.
    if (clicked && m_gesture.take())
        OutwardLink::offer(this, url);
}

void DocumentPane::printForPage()
{
    // A page asks for printing as often as it likes; its print dialogs are limited like its
    // other dialogs, and asking again while one is open counts for nothing.
    if (!printer && m_page && m_page->takeDialogTurn())
        printDocument();
}

void DocumentPane::stopGreedyDocument(qint64 residentKiB)
{
    showMessage(tr("Документ остановлен"),
                tr("Документ занял больше памяти, чем допустимо (%1 МБ из %2 МБ), и был "
                   "остановлен, чтобы не мешать работе компьютера. Выберите другой документ.")
                    .arg(residentKiB / 1024)
                    .arg(m_memoryGuard->limitKiB() / 1024));
}
