#include "navigation/DocumentPane.h"

#include "navigation/ArchiveSchemeHandler.h"
#include "navigation/archive/ArchivePath.h"
#include "navigation/archive/ArchiveProblemText.h"
#include "navigation/archive/ArchiveReader.h"

#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

DocumentPane::DocumentPane(QWebEngineProfile *profile, QWidget *parent) : QWebEngineView(parent)
{
    setPage(new QWebEnginePage(profile, this));
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            &DocumentPane::reportRendererEnd);
    startRenderer();
}

void DocumentPane::startRenderer()
{
    // An empty page starts the engine's renderer now rather than at the first click, which
    // makes the first document as quick as the later ones. It also gives the window its final
    // kind of surface before it is first shown, so that the window keeps the maximized state
    // it asks for.
    setHtml(QString());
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
    // The archive shown before is let go whatever comes next.
    if (m_archiveHandler)
        m_archiveHandler->release();
    emit documentRequested(path);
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
    if (ArchivePath::isArchive(path)) {
        openArchive(path);
        return;
    }
    load(QUrl::fromLocalFile(path));
}

void DocumentPane::openArchive(const QString &path)
{
    // Read afresh on every open: the file may have changed since it was last shown.
    const ArchiveReadResult result = ArchiveReader::readFile(path);
    if (!result.archive) {
        showMessage(ArchiveProblemText::title(), ArchiveProblemText::explain(result.problem, path));
        return;
    }
    load(archiveHandler()->show(result.archive));
}

ArchiveSchemeHandler *DocumentPane::archiveHandler()
{
    if (m_archiveHandler)
        return m_archiveHandler;
    m_archiveHandler = new ArchiveSchemeHandler(this);
    page()->profile()->installUrlSchemeHandler(ArchiveSchemeHandler::schemeName(),
                                               m_archiveHandler);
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
    setHtml(html);
}
