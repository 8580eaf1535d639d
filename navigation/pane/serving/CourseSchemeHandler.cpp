/*
 * Answers requests for course URLs: the URL is turned into a path inside the course, a regular
 * file is looked for there, and its name, type, size and readers go to the base class's answer().
 * Both serves() and serveFile() depend on fileOf(), where an empty result means that there is
 * nothing to serve. serveFile() passes such requests on to answerMissing(), which either sends a
 * message page or fails the job.
 */
#include "navigation/pane/serving/CourseSchemeHandler.h"

#include "navigation/DocumentPath.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/serving/DocumentConsole.h"
#include "navigation/pane/serving/DocumentSource.h"
#include "navigation/pane/serving/MessagePage.h"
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
    // setPath() takes decoded text, so a "%" or "#" in a file name is encoded rather than read as
    // an escape or the start of a fragment; pathInCourseOf() decodes it again.
    url.setPath(QLatin1Char('/') + pathInCourse);
    return url;
}

CourseSchemeHandler::CourseSchemeHandler(const CourseFolder &course, ProgramEndpoint *endpoint,
                                         QObject *parent)
    : ServedSchemeHandler(endpoint, parent), m_course(course)
{}

bool CourseSchemeHandler::serves(const QUrl &url) const
{
    return url.host() == host && !fileOf(url).isEmpty();
}

// Looks at the host alone, so unlike serves() it is also true for a URL whose file does not exist.
bool CourseSchemeHandler::servesHost(const QUrl &url) const
{
    return url.host() == host;
}

void CourseSchemeHandler::serveFile(QWebEngineUrlRequestJob *job)
{
    const QString path = fileOf(job->requestUrl());
    if (path.isEmpty()) {
        answerMissing(job);
        return;
    }
    QFileInfo found(path);
    // For anything but a movie the type comes from the file name alone, without reading the
    // content; an unknown extension gives application/octet-stream.
    const QByteArray type = FlashMovie::isMovie(path)
                                ? QByteArrayLiteral("application/x-shockwave-flash")
                                : QMimeDatabase()
                                      .mimeTypeForFile(found, QMimeDatabase::MatchExtension)
                                      .name()
                                      .toLatin1();
    // A file that cannot be read now reads as empty, as the engine shows a failed one.
    const auto start = [path](qint64 length) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(length) : QByteArray();
    };
    const auto whole = [path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ServedContent::File file{job->requestUrl().fileName(), type, {}, found.size(), start, whole};
    answer(job, std::move(file), {}, [path] {
        return [path] {
            return opened(path);
        };
    });
}

QString CourseSchemeHandler::pathInCourseOf(const QUrl &url)
{
    // The path is cleaned before it is joined, so that ".." cannot climb out of the course.
    const QString inCourse = QDir::cleanPath(url.path(QUrl::FullyDecoded)).mid(1);
    // For "/a/../b.htm" cleaning leaves "/b.htm" and mid(1) gives "b.htm". A bare "/" leaves
    // nothing and is refused, as is a path that still begins with ".." after cleaning.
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
    // The lookup below is done only if its result is used: a frame shows the message, the console
    // prints it. A missing picture with the log off fails at once.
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
    // Only a frame can show an HTML page, so a picture or script still gets a plain failure, after
    // the console has been told.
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
    // The separators are handed to join() as backslashes: "img/a.gif" goes in as "img\a.gif".
    const QString path =
        DocumentPath::join(m_course.root() + QLatin1Char('/'),
                           QString(inCourse).replace(QLatin1Char('/'), QLatin1Char('\\')));
    // isFile() turns away folders as well as missing files, and holds() is asked about the path
    // join() built, not about the text of the URL.
    if (!QFileInfo(path).isFile() || !m_course.holds(path))
        return {};
    return path;
}

// Static, so that the lambdas in serveFile() need only their own copy of the path and do not hold
// the handler. Null means that the file could not be opened.
std::unique_ptr<QIODevice> CourseSchemeHandler::opened(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}
