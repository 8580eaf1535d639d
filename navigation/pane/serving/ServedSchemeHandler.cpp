#include "navigation/pane/serving/ServedSchemeHandler.h"

#include "navigation/pane/serving/ProgramEndpoint.h"
#include "navigation/pane/serving/RequestPurpose.h"
#include "navigation/pane/serving/RequestReply.h"

#include <QIODevice>
#include <QWebEngineUrlRequestJob>

ServedSchemeHandler::ServedSchemeHandler(ProgramEndpoint *endpoint, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_endpoint(endpoint)
{}

void ServedSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (!servesHost(url)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (ProgramEndpoint::isFor(url)) {
        m_endpoint->answer(job);
        return;
    }
    serveFile(job);
}

ServedContent::Purpose ServedSchemeHandler::purposeOf(const QWebEngineUrlRequestJob *job)
{
    if (RequestPurpose::isFrame(job))
        return ServedContent::Purpose::Frame;
    return RequestPurpose::isShown(job) ? ServedContent::Purpose::Shown
                                        : ServedContent::Purpose::Read;
}

void ServedSchemeHandler::answer(QWebEngineUrlRequestJob *job, ServedContent::File file,
                                 ServedContent::Source source, std::function<Opener()> asItLies)
{
    const ServedContent::Purpose purpose = purposeOf(job);
    RequestReply::sendWhenMade(job,
                               [file = std::move(file), purpose, source = std::move(source),
                                asItLies = std::move(asItLies)]() -> RequestReply::Content {
                                   const ServedContent::Answer answer =
                                       ServedContent::of(file, purpose, source);
                                   if (answer.kind == ServedContent::Answer::Kind::Made)
                                       return {answer.type, answer.body};
                                   return {answer.type, {}, asItLies()};
                               });
}
