#include "navigation/DocumentSource.h"

#include "navigation/archive/ArchivePath.h"
#include "navigation/archive/ArchiveProblemText.h"
#include "navigation/archive/ArchiveReader.h"

#include <QFileInfo>

DocumentSource::DocumentSource(const CourseFolder &course) : m_course(course) {}

ShownDocument DocumentSource::open(const QString &path) const
{
    const QFileInfo file(path);
    if (!file.isFile())
        return ShownDocument::message(
            tr("Документ не найден"),
            tr("Файла «%1» нет. Проверьте, что папка курса лежит рядом с программой.").arg(path));
    if (!file.isReadable())
        return ShownDocument::message(
            tr("Документ не открывается"),
            tr("Файл «%1» нельзя прочитать: нет прав на чтение.").arg(path));
    if (!m_course.holds(path))
        return ShownDocument::message(
            tr("Документ не открывается"),
            tr("Файл «%1» ведёт за пределы папки курса; такие документы не показываются.")
                .arg(path));
    if (!ArchivePath::isArchive(path))
        return ShownDocument::page(QUrl::fromLocalFile(path));
    const ArchiveReadResult result = ArchiveReader::readFile(path);
    if (!result.archive)
        return ShownDocument::message(ArchiveProblemText::title(),
                                      ArchiveProblemText::explain(result.problem, path));
    return ShownDocument::archiveOf(result.archive);
}
