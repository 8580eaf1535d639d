#include "navigation/pane/archive/MhtmlArchive.h"

#include "navigation/pane/archive/ArchiveLocation.h"

MhtmlArchive::MhtmlArchive(QList<ArchivePart> parts, qsizetype rootIndex)
    : m_parts(std::move(parts)), m_rootIndex(rootIndex)
{
    for (qsizetype index = 0; index < m_parts.size(); ++index) {
        addPath(m_parts.at(index).path, index);
        for (const QString &alias : m_parts.at(index).aliases)
            addPath(alias, index);
    }
}

void MhtmlArchive::addPath(const QString &path, qsizetype index)
{
    if (path.isEmpty())
        return;
    const QString key = ArchiveLocation::keyOf(path);
    m_indexByKey.insert(key, m_indexByKey.value(key, index));
    for (qsizetype slash = key.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = key.lastIndexOf(QLatin1Char('/'), slash - 1))
        m_folderKeys.insert(key.left(slash + 1));
}

const ArchivePart *MhtmlArchive::partAt(const QString &pathAndQuery) const
{
    const auto found = m_indexByKey.constFind(ArchiveLocation::keyOf(pathAndQuery));
    return found == m_indexByKey.constEnd() ? nullptr : &m_parts.at(*found);
}

QString MhtmlArchive::pathForReference(const QString &url) const
{
    const QString path = ArchiveLocation::pathOf(ArchiveLocation::resolve(url, QString()));
    if (path.isEmpty())
        return {};
    if (const ArchivePart *part = partAt(path))
        return part->path;
    const QString key = ArchiveLocation::keyOf(path);
    // A folder of parts, as "<base href='http://host/'>" names one.
    if (key.endsWith(QLatin1Char('/')) && m_folderKeys.contains(key))
        return path;
    return {};
}
