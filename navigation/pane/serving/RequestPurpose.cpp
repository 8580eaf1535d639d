/*
 * Carries the engine's resource type from the request filter to the scheme's handler in a request
 * header. mark writes one of four values, and the questions below compare against them. A frame or
 * a style sheet also counts as shown, since isShown rules out only the read mark.
 */
#include "navigation/pane/serving/RequestPurpose.h"

#include <QMap>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>

namespace {

const QByteArray header = QByteArrayLiteral("X-Zeran-Purpose");
const QByteArray shownMark = QByteArrayLiteral("shown");
const QByteArray frameMark = QByteArrayLiteral("frame");
const QByteArray readMark = QByteArrayLiteral("read");
const QByteArray styleSheetMark = QByteArrayLiteral("style-sheet");

QByteArray markOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        return frameMark;
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
        return shownMark;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        return styleSheetMark;
    // Pictures and script files land here too, not only what a script fetches.
    default:
        return readMark;
    }
}

} // namespace

void RequestPurpose::mark(QWebEngineUrlRequestInfo &info)
{
    info.setHttpHeader(header, markOf(info.resourceType()));
}

bool RequestPurpose::isShown(const QWebEngineUrlRequestJob *job)
{
    // A request the filter did not see is taken for what it was before there was a mark.
    return job->requestHeaders().value(header, shownMark) != readMark;
}

// With no mark the value is empty, so this is false although isShown is true.
bool RequestPurpose::isFrame(const QWebEngineUrlRequestJob *job)
{
    return job->requestHeaders().value(header) == frameMark;
}

bool RequestPurpose::isStyleSheet(const QWebEngineUrlRequestJob *job)
{
    return job->requestHeaders().value(header) == styleSheetMark;
}
