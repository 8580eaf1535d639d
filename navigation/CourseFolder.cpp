#include "navigation/CourseFolder.h"

#include "navigation/CourseLibrary.h"
#include "navigation/DocumentPath.h"

#include <QDir>
#include <QFileInfo>

CourseFolder::CourseFolder(const QString &root) : m_root(QDir::cleanPath(root)) {}

bool CourseFolder::holds(const QString &path) const
{
    const QString written = QDir::cleanPath(path);
    if (!isBelow(written, m_root))
        return false;
    const QString real = QFileInfo(written).canonicalFilePath();
    if (real.isEmpty())
        return false;
    if (isBelow(real, QFileInfo(m_root).canonicalFilePath()))
        return true;
    const QFileInfo top(topLevelFolderOf(written));
    if (!top.isDir() || !isCourseFolderName(top.fileName()))
        return false;
    const QString realTop = top.canonicalFilePath();
    return real == realTop || isBelow(real, realTop);
}

QString CourseFolder::find(const QString &path) const
{
    const QString written = QDir::cleanPath(path);
    if (!isBelow(written, m_root))
        return {};
    if (QFileInfo::exists(written))
        return written;
    const QString prefix = withSeparator(m_root);
    return DocumentPath::join(
        prefix, written.mid(prefix.size()).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

bool CourseFolder::isBelow(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = withSeparator(folder);
    return path.startsWith(prefix) && path.size() > prefix.size();
}

QString CourseFolder::topLevelFolderOf(const QString &path) const
{
    const QString prefix = withSeparator(m_root);
    return prefix + path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
}

bool CourseFolder::isCourseFolderName(const QString &name)
{
    return CourseLibrary::folders().contains(name, Qt::CaseInsensitive);
}

QString CourseFolder::withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
