#include "navigation/DocumentPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DocumentPath::programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString DocumentPath::of(const QString &relativePath)
{
    return join(programFolder(), relativePath);
}

QString DocumentPath::join(const QString &folder, const QString &relativePath)
{
    QString path = folder;
    const QStringList names = relativePath.split(QLatin1Char('\\'));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = matchLetterCase(path, names[i]);
        if (i + 1 < names.size() && !QFileInfo::exists(path + name)) {
            const QString flat = matchLetterCase(path, names.mid(i).join(QLatin1Char('\\')));
            if (QFileInfo::exists(path + flat))
                return path + flat;
        }
        path += name;
        if (i + 1 < names.size())
            path += QLatin1Char('/');
    }
    return path;
}

QString DocumentPath::matchLetterCase(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}
