#include "navigation/pane/serving/DocumentRequestFilter.h"

#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"
#include "navigation/pane/serving/DocumentConsole.h"
#include "navigation/pane/serving/DocumentSource.h"
#include "navigation/pane/serving/RequestPurpose.h"

#include <QDir>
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
        return (program || asker.isLocalFile()) && m_course.holds(m_course.find(url.toLocalFile()));
    if (isServed(url))
        return program || (url.scheme() == asker.scheme() && url.host() == asker.host());
    return false;
}

void DocumentRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl asker =
        askerOf(info.initiator(), info.firstPartyUrl(),
                info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame);
    const QUrl url = info.requestUrl();
    if (!allows(url, asker)) {
        info.block(true);
        if (url.isLocalFile() && asker.isLocalFile() && DocumentConsole::isTelling())
            tellOfMissing(url);
    } else if (isServed(url))
        RequestPurpose::mark(info);
    else if (url.isLocalFile())
        leadToRealName(info);
}

void DocumentRequestFilter::tellOfMissing(const QUrl &url) const
{
    // What a page from disk asks for in vain inside its course is told on the author's console,
    // as the program's scheme tells it for old pages.
    const QString found = m_course.find(url.toLocalFile());
    if (found.isEmpty())
        return;
    if (const std::optional<ShownDocument> problem =
            DocumentSource(m_course).problemWithReference(found))
        DocumentConsole::tell(found, problem->text);
}

void DocumentRequestFilter::leadToRealName(QWebEngineUrlRequestInfo &info) const
{
    // A page from disk names its files as Windows found them, whatever their letter case; the
    // engine gets the file under the name it has on disk, which the course holds (allows).
    const QUrl url = info.requestUrl();
    const QString found = m_course.find(url.toLocalFile());
    if (found.isEmpty() || found == QDir::cleanPath(url.toLocalFile()))
        return;
    QUrl real = QUrl::fromLocalFile(found);
    if (url.hasQuery())
        real.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    info.redirect(real);
}
