#include "navigation/pane/DocumentConsole.h"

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
    return QLatin1String("info");
}

// A page's text as one line that cannot steer the terminal it is printed on.
QString printable(const QString &text)
{
    QString line;
    line.reserve(text.size());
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

} // namespace

void DocumentConsole::report(QWebEnginePage::JavaScriptConsoleMessageLevel level,
                             const QString &message, int lineNumber, const QString &sourceId)
{
    qCInfo(documentConsole).noquote().nospace() << nameOf(level) << ' ' << printable(sourceId)
                                                << ':' << lineNumber << ": " << printable(message);
}
