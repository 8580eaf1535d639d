#include "navigation/pane/serving/CourseSchemeHandler.h"

#include "navigation/DocumentPath.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/oldengine/OldEnginePage.h"
#include "navigation/pane/oldengine/OldEngineRule.h"
#include "navigation/pane/oldengine/OldMovieText.h"
#include "navigation/pane/oldengine/OldStyleSheet.h"
#include "navigation/pane/oldengine/PageEncoding.h"
#include "navigation/pane/oldengine/PluginPage.h"
#include "navigation/pane/oldengine/RewriteBudget.h"
#include "navigation/pane/oldengine/RewriteLimits.h"
#include "navigation/pane/serving/DocumentConsole.h"
#include "navigation/pane/serving/DocumentSource.h"
#include "navigation/pane/serving/MessagePage.h"
#include "navigation/pane/serving/ProgramEndpoint.h"
#include "navigation/pane/serving/RequestPurpose.h"
#include "navigation/pane/serving/RequestReply.h"
#include "navigation/pane/serving/ServedScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>

namespace {

const QString host = QStringLiteral("course");

bool isPage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

bool isStyleSheet(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0;
}

// Where a page too large to be rewritten names its character set, if it names one.
constexpr qint64 headBytes = 64 * 1024;

} // namespace

QByteArray CourseSchemeHandler::schemeName()
{
    return QByteArrayLiteral("zeran-course");
}

void CourseSchemeHandler::registerScheme()
{
    ServedScheme::registerScheme(schemeName());
}

QUrl CourseSchemeHandler::urlOf(const QString &pathInCourse)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(schemeName()));
    url.setHost(host);
    url.setPath(QLatin1Char('/') + pathInCourse);
    return url;
}

CourseSchemeHandler::CourseSchemeHandler(const CourseFolder &course, ProgramEndpoint *endpoint,
                                         QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_course(course), m_endpoint(endpoint)
{}

bool CourseSchemeHandler::serves(const QUrl &url) const
{
    return url.host() == host && !fileOf(url).isEmpty();
}

void CourseSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (url.host() != host) {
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
    const QString path = fileOf(url);
    if (path.isEmpty()) {
        answerMissing(job);
        return;
    }
    serveFile(job, path);
}

QString CourseSchemeHandler::pathInCourseOf(const QUrl &url)
{
    // The path is cleaned before it is joined, so that ".." cannot climb out of the course.
    const QString inCourse = QDir::cleanPath(url.path(QUrl::FullyDecoded)).mid(1);
    if (inCourse.isEmpty() || inCourse.startsWith(QLatin1String("..")))
        return {};
    return inCourse;
}

void CourseSchemeHandler::answerMissing(QWebEngineUrlRequestJob *job)
{
    // A frame gets the program's message in place of the engine's error page, which the course
    // author's console is told of, as of anything else that fails.
    const QString inCourse = pathInCourseOf(job->requestUrl());
    const bool frame = RequestPurpose::isFrame(job);
    if (inCourse.isEmpty() || !(frame || DocumentConsole::isTelling())) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString place = m_course.find(m_course.root() + QLatin1Char('/') + inCourse);
    const std::optional<ShownDocument> message =
        DocumentSource(m_course).problemWithReference(place);
    if (!message) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    DocumentConsole::tell(place, message->text);
    if (!frame) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    RequestReply::send(job, "text/html; charset=utf-8",
                       MessagePage::html(message->title, message->text).toUtf8());
}

QString CourseSchemeHandler::fileOf(const QUrl &url) const
{
    // The course folder's own rule follows every link on the way.
    const QString inCourse = pathInCourseOf(url);
    if (inCourse.isEmpty())
        return {};
    const QString path =
        DocumentPath::join(m_course.root() + QLatin1Char('/'),
                           QString(inCourse).replace(QLatin1Char('/'), QLatin1Char('\\')));
    if (!QFileInfo(path).isFile() || !m_course.holds(path))
        return {};
    return path;
}

void CourseSchemeHandler::serveFile(QWebEngineUrlRequestJob *job, const QString &path)
{
    // A movie followed by a link, or named as a document, shows in a page that plays it.
    if (FlashMovie::isMovie(path) && RequestPurpose::isFrame(job)) {
        RequestReply::send(
            job, "text/html; charset=utf-8",
            FlashMovie::pageFor(job->requestUrl().fileName(), PluginPage::scriptPath()));
        return;
    }
    if (isPage(path) || isStyleSheet(path)) {
        const bool shown = RequestPurpose::isShown(job);
        RequestReply::sendWhenMade(job, [path, shown] { return madeReady(path, shown); });
        return;
    }
    if (FlashMovie::isMovie(path)) {
        RequestReply::sendWhenMade(job, [path] { return movieOf(path); });
        return;
    }
    RequestReply::stream(job, typeOf(path), opened(path));
}

QByteArray CourseSchemeHandler::typeOf(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
}

std::unique_ptr<QIODevice> CourseSchemeHandler::opened(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

RequestReply::Content CourseSchemeHandler::asItLies(const QString &path, const QByteArray &type)
{
    return {type, {}, [path] {
                return opened(path);
            }};
}

RequestReply::Content CourseSchemeHandler::movieOf(const QString &path)
{
    const QByteArray type = "application/x-shockwave-flash";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {type, {}};
    // Only a movie that may come back rewritten is read whole; the rest go as they lie.
    if (!OldMovieText::mayBeRewritten(file.peek(8)))
        return asItLies(path, type);
    const RewriteBudget::Share share(
        RewriteBudget::program(),
        RewriteLimits::movieCost(OldMovieText::inflatedSize(file.peek(8))) + file.size());
    return {type, OldMovieText::inUnicode(file.readAll())};
}

RequestReply::Content CourseSchemeHandler::madeReady(const QString &path, bool shown)
{
    // A file that cannot be read now reads as empty, as the engine shows a failed one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {isStyleSheet(path) ? "text/css" : "text/html", {}};
    const qint64 size = file.size();
    if (isStyleSheet(path)) {
        if (!shown || size > RewriteLimits::largestStyleSheet)
            return asItLies(path, "text/css");
        const RewriteBudget::Share share(RewriteBudget::program(),
                                         RewriteLimits::styleSheetCost(size));
        return {"text/css", OldStyleSheet::rewrite(QString::fromLatin1(file.readAll())).toLatin1()};
    }
    // Larger than any page of that time: it goes as it lies, in the character set its head
    // names or shows.
    if (size > RewriteLimits::largestPage)
        return asItLies(path, "text/html; charset=" + PageEncoding::of(file.peek(headBytes)));
    const RewriteBudget::Share share(RewriteBudget::program(), RewriteLimits::pageCost(size));
    const QByteArray bytes = file.readAll();
    const QByteArray type = "text/html; charset=" + PageEncoding::of(bytes);
    if (!shown)
        return {type, bytes};
    if (OldEngineRule::isOldEngine(bytes))
        return {type, OldEnginePage::rewrite(bytes)};
    return {type, PluginPage::holdsPlugins(bytes) ? PluginPage::withScript(bytes) : bytes};
}
