/*
 * Turns a path into what the pane shows in three steps: find the real name, check the file, then
 * choose between a page URL and an archive. Both open and follow take these steps and differ only
 * in the wording for a missing file. problemWithReference runs the first two alone, so it gives
 * the same message as follow without building a page or reading an archive. The checks come before
 * anything here reads the file's content.
 */
#include "navigation/pane/serving/DocumentSource.h"

#include "navigation/pane/archive/ArchivePath.h"
#include "navigation/pane/archive/ArchiveProblemText.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/compat/OldEngineRule.h"
#include "navigation/pane/compat/PluginPage.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString notFound = QStringLiteral("Документ не найден");
const QString notOpened = QStringLiteral("Документ не открывается");

QString missingFromCourse()
{
    return QStringLiteral("Файла «%1» нет. Проверьте, что папка курса лежит рядом с программой.");
}

QString missingLinkTarget()
{
    return QStringLiteral("Файла «%1», на который ссылается страница, в папке курса нет.");
}

ShownDocument folderInPlace(const QString &path)
{
    return ShownDocument::message(
        notOpened, QStringLiteral("«%1» — это папка, а не файл документа.").arg(path));
}

} // namespace

DocumentSource::DocumentSource(const CourseFolder &course) : m_course(course) {}

ShownDocument DocumentSource::open(const QString &path) const
{
    return open(path, missingFromCourse());
}

ShownDocument DocumentSource::follow(const QString &path) const
{
    return open(path, missingLinkTarget());
}

std::optional<ShownDocument> DocumentSource::problemWithReference(const QString &path) const
{
    // A name the course does not find is checked as it was given, so the message can still quote
    // it.
    const QString found = m_course.find(path);
    return problemWith(found.isEmpty() ? path : found, missingLinkTarget());
}

ShownDocument DocumentSource::open(const QString &path, const QString &missingText) const
{
    const QString found = m_course.find(path);
    const QString name = found.isEmpty() ? path : found;
    if (const std::optional<ShownDocument> problem = problemWith(name, missingText))
        return *problem;
    if (!ArchivePath::isArchive(name))
        return ShownDocument::page(pageUrl(name));
    const ArchiveReadResult result = ArchiveReader::readFile(name);
    if (!result.archive)
        return ShownDocument::message(ArchiveProblemText::title(),
                                      ArchiveProblemText::explain(result.problem, name));
    return ShownDocument::archiveOf(result.archive, name);
}

// The first check that fails gives the message, so their order matters: isReadable is false for a
// missing file too, which has to be told as missing and not as lacking permission.
std::optional<ShownDocument> DocumentSource::problemWith(const QString &file,
                                                         const QString &missingText) const
{
    const QFileInfo info(file);
    if (info.isDir())
        return folderInPlace(file);
    if (!info.isFile())
        return ShownDocument::message(notFound, missingText.arg(file));
    if (!info.isReadable())
        return ShownDocument::message(
            notOpened, QStringLiteral("Файл «%1» нельзя прочитать: нет прав на чтение.").arg(file));
    // pageUrl later takes the path relative to the course root, which makes sense only for a file
    // the course holds.
    if (!m_course.holds(file))
        return ShownDocument::message(
            notOpened,
            QStringLiteral(
                "Файл «%1» ведёт за пределы папки курса; такие документы не показываются.")
                .arg(file));
    // An empty archive is told of as the archive's problem.
    if (!ArchivePath::isArchive(file) && info.size() == 0)
        return ShownDocument::message(
            QStringLiteral("Документ пуст"),
            QStringLiteral("Файл «%1» пуст: в нём ничего нет.").arg(file));
    return std::nullopt;
}

QUrl DocumentSource::pageUrl(const QString &path) const
{
    // An old-engine page, and a modern one that holds the old engine's plug-ins, is served by the
    // program, which makes it ready for today's engine; so is a movie, in a page that plays it,
    // and a page of a course whose folders came as names with backslashes, whose references the
    // engine could not resolve from disk. Any other page is shown from disk as it lies.
    const QString inCourse = QDir(m_course.root()).relativeFilePath(QDir::cleanPath(path));
    const bool flattened = inCourse.contains(QLatin1Char('\\'));
    // isServed, which opens and reads the file, runs only when the path itself has not settled the
    // matter.
    if (!FlashMovie::isMovie(path) && !flattened && !isServed(path))
        return QUrl::fromLocalFile(path);
    // A file named pages\one.htm in the course root is a single name on disk, with no folder. Its
    // URL says pages/one.htm, so that its reference to pic.gif resolves to pages/pic.gif.
    return CourseSchemeHandler::urlOf(
        QString(inCourse).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

bool DocumentSource::isServed(const QString &path)
{
    // A page that cannot be opened counts as not served, and pageUrl then gives its disk URL.
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = page.read(OldEngineRule::headBytes);
    // readAll goes on where head stopped, so the two joined are the whole page. It runs only when
    // the head does not already show an old-engine page.
    return OldEngineRule::isOldEngine(head) || PluginPage::holdsPlugins(head + page.readAll());
}
