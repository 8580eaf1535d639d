/*
 * Routes a request by its path to a page or script held in memory, an emulator file, a font or a
 * dialog. The branches of answer reply to the job or fail it, except for an accepted dialog
 * request, which stays open and is passed on by signal. Whoever takes modalDialogRequested has to
 * finish that job, or the page's script goes on waiting.
 */
#include "navigation/pane/serving/ProgramEndpoint.h"

#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/PluginPage.h"
#include "navigation/pane/flash/DeviceFonts.h"
#include "navigation/pane/flash/FlashEmulator.h"
#include "navigation/pane/serving/DocumentKey.h"
#include "navigation/pane/serving/RequestReply.h"

#include <QFile>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace {

const QString folder = QStringLiteral(ZERAN_PROGRAM_FOLDER);

// A port left out of both URLs is -1 in each, so the two compare equal.
bool sameOrigin(const QUrl &first, const QUrl &second)
{
    return first.scheme() == second.scheme() && first.host() == second.host() &&
           first.port() == second.port();
}

} // namespace

bool ProgramEndpoint::isFor(const QUrl &url)
{
    return url.path().startsWith(folder);
}

QString ProgramEndpoint::emptyPagePath()
{
    return folder + QLatin1String("empty");
}

void ProgramEndpoint::answer(QWebEngineUrlRequestJob *job)
{
    // path() leaves the query out, so a modal request matches whatever parameters it carries.
    const QString path = job->requestUrl().path();
    if (path == emptyPagePath())
        RequestReply::send(job, "text/html", QByteArray());
    else if (path == OldEnginePage::layerScriptPath())
        RequestReply::send(job, "text/javascript; charset=utf-8", OldEnginePage::layerScript());
    else if (path == PluginPage::scriptPath())
        RequestReply::send(job, "text/javascript; charset=utf-8", PluginPage::script());
    else if (path == folder + QLatin1String("modal"))
        askForDialog(job);
    else if (path.startsWith(FlashEmulator::folderPath()))
        serveEmulatorFile(job, path.mid(FlashEmulator::folderPath().size()));
    else if (path.startsWith(DeviceFonts::folderPath()))
        serveFont(job, path.mid(DeviceFonts::folderPath().size()));
    else
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void ProgramEndpoint::serveEmulatorFile(QWebEngineUrlRequestJob *job, const QString &name)
{
    // Read by the engine straight from the program's memory.
    const std::optional<FlashEmulator::File> found = FlashEmulator::fileNamed(name);
    // The job is the file's parent: the file lives as long as the engine may read from it and goes
    // with the job, also when open fails.
    auto *file = found ? new QFile(found->resource, job) : nullptr;
    if (!file || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(found->contentType, file);
}

void ProgramEndpoint::serveFont(QWebEngineUrlRequestJob *job, const QString &name)
{
    const QByteArray font = DeviceFonts::fontNamed(name);
    if (font.isEmpty())
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    else
        RequestReply::send(job, "font/ttf", font);
}

void ProgramEndpoint::askForDialog(QWebEngineUrlRequestJob *job)
{
    // A dialog shows a page of the same course or archive, never anything else.
    const QUrlQuery query(job->requestUrl());
    // The address has to be absolute: a relative one has no scheme, so it differs from the
    // request's origin and is denied, as a missing one is.
    const QUrl page(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    // Pages of the reserved folder are refused too, so a dialog cannot show the modal path itself.
    if (!page.isValid() || !sameOrigin(page, job->requestUrl()) || isFor(page)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The key is only handed on here, not compared.
    emit modalDialogRequested(job, page,
                              query.queryItemValue(QStringLiteral("features"), QUrl::FullyDecoded),
                              query.queryItemValue(QStringLiteral("args"), QUrl::FullyDecoded),
                              query.queryItemValue(DocumentKey::queryItem()));
}
