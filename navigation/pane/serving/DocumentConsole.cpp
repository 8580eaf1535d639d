/*
 * Prints the pages' messages and the program's own through one logging category, as lines of the
 * form "level source:line: text". report() first turns the URL the engine gives into a name the
 * author can open, while tell() starts from a local path and needs no such lookup. Names for
 * archive parts depend on showsArchive() having recorded the archive's host before the message
 * arrives; without that the URL is printed as it came.
 */
#include "navigation/pane/serving/DocumentConsole.h"

#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"
#include "navigation/pane/serving/ProgramEndpoint.h"

#include <QDir>

// Information only: nothing of it shows unless a rule asks for it.
Q_LOGGING_CATEGORY(documentConsole, "zeran.document", QtWarningMsg)

namespace {

QLatin1String nameOf(QWebEnginePage::JavaScriptConsoleMessageLevel level)
{
    switch (level) {
    case QWebEnginePage::InfoMessageLevel:
        return QLatin1String("info");
    case QWebEnginePage::WarningMessageLevel:
        return QLatin1String("warning");
    case QWebEnginePage::ErrorMessageLevel:
        return QLatin1String("error");
    }
    // Placed after the switch instead of in a default case, so that a compiler can still warn of a
    // level the switch leaves out.
    return QLatin1String("info");
}

// A page's text as one line that cannot steer the terminal it is printed on.
QString printable(const QString &text)
{
    QString line;
    line.reserve(text.size());
    // A line feed is written as a backslash and an "n", a tab stays, and any other control
    // character, such as escape (U+001B), becomes U+FFFD.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c != QLatin1Char('\t') && c.category() == QChar::Other_Control)
            line += QChar::ReplacementCharacter;
        else
            line += c;
    }
    return line;
}

QString fileName(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

DocumentConsole::DocumentConsole(const CourseFolder &course) : m_course(course) {}

void DocumentConsole::showsArchive(const QUrl &root, const QString &file)
{
    m_archives.append({root.host(), file});
    // The oldest entry goes first: the fifth archive pushes out the first, whose late messages
    // then keep their plain URL.
    if (m_archives.size() > archivesKept)
        m_archives.removeFirst();
}

void DocumentConsole::report(QWebEnginePage::JavaScriptConsoleMessageLevel level,
                             const QString &message, int lineNumber, const QString &sourceId) const
{
    log(level, sourceName(sourceId), lineNumber, message);
}

void DocumentConsole::tell(const QString &file, const QString &message)
{
    // The message concerns the file as a whole, so the line number is 0.
    log(QWebEnginePage::ErrorMessageLevel, fileName(file), 0, message);
}

bool DocumentConsole::isTelling()
{
    return documentConsole().isInfoEnabled();
}

void DocumentConsole::log(QWebEnginePage::JavaScriptConsoleMessageLevel level,
                          const QString &source, int lineNumber, const QString &message)
{
    // Even a page's error is logged as info, which keeps it below the category's default threshold
    // of warnings; the page's own level survives only as the first word of the line.
    qCInfo(documentConsole).noquote().nospace() << nameOf(level) << ' ' << printable(source) << ':'
                                                << lineNumber << ": " << printable(message);
}

QString DocumentConsole::sourceName(const QString &sourceId) const
{
    const QUrl source(sourceId);
    // The layer's scripts are the program's own, and named as it serves them.
    if (ProgramEndpoint::isFor(source))
        return sourceId;
    const QString scheme = source.scheme();
    QString name;
    if (scheme == QLatin1String(CourseSchemeHandler::schemeName()))
        name = courseFileName(source);
    else if (scheme == QLatin1String(ArchiveSchemeHandler::schemeName()))
        name = archivePartName(source);
    // A source of another scheme, or one whose course file or archive is not found, keeps the text
    // the engine gave.
    return name.isEmpty() ? sourceId : name;
}

QString DocumentConsole::courseFileName(const QUrl &served) const
{
    const QString file =
        m_course.find(m_course.root() + QDir::cleanPath(served.path(QUrl::FullyDecoded)));
    return file.isEmpty() ? QString() : fileName(file);
}

QString DocumentConsole::archivePartName(const QUrl &served) const
{
    for (const ShownArchive &archive : m_archives) {
        if (archive.host != served.host())
            continue;
        // Path and query are joined in encoded form, just as ArchiveSchemeHandler::partOf() joins
        // them to look up a part.
        QString part = served.path(QUrl::FullyEncoded);
        if (served.hasQuery())
            part += QLatin1Char('?') + served.query(QUrl::FullyEncoded);
        return fileName(archive.file) + QStringLiteral(" (") + ArchiveLocation::locationOf(part) +
               QLatin1Char(')');
    }
    return {};
}
