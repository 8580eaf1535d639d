#include "navigation/pane/DocumentSource.h"

#include "navigation/pane/CourseSchemeHandler.h"
#include "navigation/pane/archive/ArchivePath.h"
#include "navigation/pane/archive/ArchiveProblemText.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/oldengine/OldEngineRule.h"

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
    // An old-engine page is served by the program, which makes it ready for today's engine;
    // any other page is shown from disk as it lies.
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly) ||
        !OldEngineRule::isOldEngine(page.read(OldEngineRule::headBytes)))
        return QUrl::fromLocalFile(path);
    return CourseSchemeHandler::urlOf(
        QDir(m_course.root()).relativeFilePath(QDir::cleanPath(path)));
}
