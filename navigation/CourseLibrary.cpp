#include "navigation/CourseLibrary.h"

namespace {
QString numbered(const char *folder, int k)
{
    return QStringLiteral("%1\\%2.htm").arg(QLatin1String(folder)).arg(k + 1);
}
} // namespace

QString CourseLibrary::lesson(int k)
{
    return numbered("lek", k);
}

QString CourseLibrary::laboratoryWork(int k)
{
    return numbered("lab", k);
}

QString CourseLibrary::tickets()
{
    return QStringLiteral("bilet\\bil.mht");
}

QString CourseLibrary::tests()
{
    return QStringLiteral("Test\\test.mht");
}

QStringList CourseLibrary::folders()
{
    return {QStringLiteral("lek"), QStringLiteral("lab"), QStringLiteral("bilet"),
            QStringLiteral("Test")};
}
