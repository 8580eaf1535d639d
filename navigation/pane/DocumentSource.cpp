#include "navigation/pane/DocumentSource.h"

#include "navigation/pane/CourseSchemeHandler.h"
#include "navigation/pane/archive/ArchivePath.h"
#include "navigation/pane/archive/ArchiveProblemText.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/oldengine/OldEngineRule.h"
#include "navigation/pane/oldengine/PluginPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DocumentSource::DocumentSource(const CourseFolder &course) : m_course(course) {}

ShownDocument DocumentSource::open(const QString &path) const
{
    const QFileInfo file(path);
    if (!file.isFile())
        return ShownDocument::message(
            QStringLiteral("Документ не найден"),
            QStringLiteral("Файла «%1» нет. Проверьте, что папка курса лежит рядом с программой.")
                .arg(path));
    if (!file.isReadable())
        return ShownDocument::message(
            QStringLiteral("Документ не открывается"),
            QStringLiteral("Файл «%1» нельзя прочитать: нет прав на чтение.").arg(path));
    if (!m_course.holds(path))
        return ShownDocument::message(
            QStringLiteral("Документ не открывается"),
            QStringLiteral(
                "Файл «%1» ведёт за пределы папки курса; такие документы не показываются.")
                .arg(path));
    if (!ArchivePath::isArchive(path))
        return ShownDocument::page(pageUrl(path));
    const ArchiveReadResult result = ArchiveReader::readFile(path);
    if (!result.archive)
        return ShownDocument::message(ArchiveProblemText::title(),
                                      ArchiveProblemText::explain(result.problem, path));
    return ShownDocument::archiveOf(result.archive);
}

QUrl DocumentSource::pageUrl(const QString &path) const
{
    // An old-engine page, and a modern one that holds the old engine's plug-ins, is served by the
    // program, which makes it ready for today's engine; so is a movie, in a page that plays it.
    // Any other page is shown from disk as it lies.
    if (!FlashMovie::isMovie(path) && !isServed(path))
        return QUrl::fromLocalFile(path);
    return CourseSchemeHandler::urlOf(
        QDir(m_course.root()).relativeFilePath(QDir::cleanPath(path)));
}

bool DocumentSource::isServed(const QString &path)
{
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = page.read(OldEngineRule::headBytes);
    return OldEngineRule::isOldEngine(head) || PluginPage::holdsPlugins(head + page.readAll());
}
