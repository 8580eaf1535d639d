#include "navigation/pane/DocumentRequestFilter.h"

#include "navigation/pane/ArchiveSchemeHandler.h"
#include "navigation/pane/CourseSchemeHandler.h"
#include "navigation/pane/RequestPurpose.h"

#include <QProcess>
#include <QUrl>

namespace {

// Made inside the page itself, from what it has already.
bool isMadeInPage(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about");
}

} // namespace

DocumentRequestFilter::DocumentRequestFilter(const CourseFolder &course, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_course(course)
{}

QUrl DocumentRequestFilter::emptyFileUrl()
{
    return QUrl::fromLocalFile(QProcess::nullDevice());
}

QUrl DocumentRequestFilter::askerOf(const QUrl &initiator, const QUrl &topDocument,
                                    bool loadsTopDocument)
{
    if (!initiator.isEmpty())
        return initiator;
    if (loadsTopDocument)
        return {};
    return topDocument.isEmpty() ? QUrl(QStringLiteral("about:blank")) : topDocument;
}

bool DocumentRequestFilter::isServed(const QUrl &url) const
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String(ArchiveSchemeHandler::schemeName()) ||
           scheme == QLatin1String(CourseSchemeHandler::schemeName());
}

// What a document may reach from where it comes from: course pages shown from disk only course
// files, those the program serves only what it serves their course, an archive only its own
// parts; the program itself opens all of them.
bool DocumentRequestFilter::allows(const QUrl &url, const QUrl &asker) const
{
    if (isMadeInPage(url))
        return true;
    const bool program = asker.isEmpty();
    if (program && url == emptyFileUrl())
        return true;
    if (url.isLocalFile())
        return (program || asker.isLocalFile()) && m_course.holds(url.toLocalFile());
    if (isServed(url))
        return program || (url.scheme() == asker.scheme() && url.host() == asker.host());
    return false;
}

void DocumentRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl asker =
        askerOf(info.initiator(), info.firstPartyUrl(),
                info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame);
    if (!allows(info.requestUrl(), asker))
        info.block(true);
    else if (isServed(info.requestUrl()))
        RequestPurpose::mark(info);
}
