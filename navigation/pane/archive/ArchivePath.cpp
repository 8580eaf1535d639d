#include "navigation/pane/archive/ArchivePath.h"

bool ArchivePath::isArchive(const QString &path)
{
    return path.endsWith(QLatin1String(".mht"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".mhtml"), Qt::CaseInsensitive);
}
