#include "navigation/pane/RequestPurpose.h"

#include <QMap>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>

namespace {

const QByteArray header = QByteArrayLiteral("X-Zeran-Purpose");
const QByteArray shownMark = QByteArrayLiteral("shown");
const QByteArray readMark = QByteArrayLiteral("read");
const QByteArray styleSheetMark = QByteArrayLiteral("style-sheet");

bool isShownType(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
        return true;
    default:
        return false;
    }
}

} // namespace

void RequestPurpose::mark(QWebEngineUrlRequestInfo &info)
{
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeStylesheet)
        info.setHttpHeader(header, styleSheetMark);
    else
        info.setHttpHeader(header, isShownType(info.resourceType()) ? shownMark : readMark);
}

bool RequestPurpose::isShown(const QWebEngineUrlRequestJob *job)
{
    // A request the filter did not see is taken for what it was before there was a mark.
    return job->requestHeaders().value(header, shownMark) != readMark;
}

bool RequestPurpose::isStyleSheet(const QWebEngineUrlRequestJob *job)
{
    return job->requestHeaders().value(header) == styleSheetMark;
}
