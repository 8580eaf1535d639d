#include "navigation/pane/archive/ArchiveProblemText.h"

#include "navigation/pane/archive/ArchiveReader.h"

namespace {

QString reason(ArchiveProblem problem)
{
    switch (problem) {
    case ArchiveProblem::None:
        return {};
    case ArchiveProblem::Unreadable:
        return QStringLiteral("файл не удалось прочитать.");
    case ArchiveProblem::Empty:
        return QStringLiteral("файл пуст.");
    case ArchiveProblem::TooLarge:
        return QStringLiteral("файл слишком велик: веб-архивы больше %1 МБ не открываются.")
            .arg(ArchiveReader::maximumSize / (1024 * 1024));
    case ArchiveProblem::TooManyParts:
        return QStringLiteral("в файле больше %1 строк, начинающих часть архива; такой веб-архив "
                              "не открывается.")
            .arg(ArchiveReader::maximumPartLines);
    case ArchiveProblem::NotAnArchive:
        return QStringLiteral("это не веб-архив MHTML: в начале файла нет MIME-заголовков.");
    case ArchiveProblem::MissingBoundary:
        return QStringLiteral("в заголовке архива не указана граница между частями "
                              "(параметр boundary).");
    case ArchiveProblem::BadBoundary:
        return QStringLiteral("граница между частями архива не найдена: архив повреждён.");
    case ArchiveProblem::Truncated:
        return QStringLiteral("архив обрезан: он кончается посреди части, без закрывающей "
                              "границы.");
    case ArchiveProblem::NoRoot:
        return QStringLiteral("в архиве нет главной страницы, которую можно показать.");
    case ArchiveProblem::Undecodable:
        return QStringLiteral("главную страницу архива не удаётся раскодировать.");
    }
    return {};
}

} // namespace

QString ArchiveProblemText::title()
{
    return QStringLiteral("Веб-архив не открывается");
}

QString ArchiveProblemText::explain(ArchiveProblem problem, const QString &path)
{
    return QStringLiteral("Файл «%1» нельзя показать: %2").arg(path, reason(problem));
}
