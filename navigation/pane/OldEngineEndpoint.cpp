#include "navigation/pane/OldEngineEndpoint.h"

#include "navigation/pane/RequestReply.h"

#include "navigation/pane/oldengine/OldEnginePage.h"

#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace {

const QString folder = QStringLiteral("/.zeran-layer/");

bool sameOrigin(const QUrl &first, const QUrl &second)
{
    return first.scheme() == second.scheme() && first.host() == second.host() &&
           first.port() == second.port();
}

} // namespace

bool OldEngineEndpoint::isFor(const QUrl &url)
{
    return url.path().startsWith(folder);
}

QString OldEngineEndpoint::emptyPagePath()
{
    return folder + QLatin1String("empty");
}

void OldEngineEndpoint::answer(QWebEngineUrlRequestJob *job)
{
    const QString path = job->requestUrl().path();
    if (path == emptyPagePath())
        RequestReply::send(job, "text/html", QByteArray());
    else if (path == OldEnginePage::layerScriptPath())
        RequestReply::send(job, "text/javascript; charset=utf-8", OldEnginePage::layerScript());
    else if (path == folder + QLatin1String("modal"))
        askForDialog(job);
    else
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void OldEngineEndpoint::askForDialog(QWebEngineUrlRequestJob *job)
{
    // A dialog shows a page of the same course or archive, never anything else.
    const QUrlQuery query(job->requestUrl());
    const QUrl page(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    if (!page.isValid() || !sameOrigin(page, job->requestUrl()) || isFor(page)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    emit modalDialogRequested(job, page,
                              query.queryItemValue(QStringLiteral("features"), QUrl::FullyDecoded),
                              query.queryItemValue(QStringLiteral("args"), QUrl::FullyDecoded));
}
