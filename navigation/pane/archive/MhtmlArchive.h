#pragma once

#include "navigation/pane/archive/ArchivePart.h"

#include <QHash>
#include <QList>
#include <QSet>

// The parts of one web archive, found by the paths the archive scheme gives them.
class MhtmlArchive
{
public:
    // rootIndex must be a valid index into parts.
    MhtmlArchive(QList<ArchivePart> parts, qsizetype rootIndex);

    const QList<ArchivePart> &parts() const { return m_parts; }
    const ArchivePart &root() const { return m_parts.at(m_rootIndex); }

    // The part that lies at a path of the archive scheme (with its query), or null. Of two parts
    // at the same place the first in the archive wins.
    const ArchivePart *partAt(const QString &pathAndQuery) const;

    // For an absolute URL written in a document ("http:", "file:", "cid:"): the path of the part
    // it names, or of the folder that holds parts; empty when the archive holds nothing there.
    QString pathForReference(const QString &url) const;

private:
    void addPath(const QString &path, qsizetype index);

    QList<ArchivePart> m_parts;
    qsizetype m_rootIndex;
    QHash<QString, qsizetype> m_indexByKey;
    QSet<QString> m_folderKeys;
};
