#include "navigation/pane/DocumentRequestFilter.h"

#include "navigation/pane/ArchiveSchemeHandler.h"
#include "navigation/pane/CourseSchemeHandler.h"

#include <QProcess>
#include <QUrl>

namespace {

// What a document may reach from where it comes from: course pages shown from disk only files,
// those the program serves only what it serves them, archives only their own parts; the program
// itself asks for all of them.
bool mayReach(const QUrl &initiator, const QString &scheme)
{
    return initiator.isEmpty() || initiator.scheme() == scheme;
}

} // namespace

DocumentRequestFilter::DocumentRequestFilter(const CourseFolder &course, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_course(course)
{}

QUrl DocumentRequestFilter::emptyFileUrl()
{
    return QUrl::fromLocalFile(QProcess::nullDevice());
}

bool DocumentRequestFilter::allows(const QUrl &url, const QUrl &initiator) const
{
    const QString scheme = url.scheme();
    if (initiator.isEmpty() && url == emptyFileUrl())
        return true;
    if (url.isLocalFile())
        return mayReach(initiator, scheme) && m_course.holds(url.toLocalFile());
    if (scheme == QLatin1String(ArchiveSchemeHandler::schemeName()) ||
        scheme == QLatin1String(CourseSchemeHandler::schemeName()))
        return mayReach(initiator, scheme);
    // Made inside the page itself, from what it has already.
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about");
}

void DocumentRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl(), info.initiator()))
        info.block(true);
    else if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeStylesheet)
        emit styleSheetRequested(info.requestUrl());
}
