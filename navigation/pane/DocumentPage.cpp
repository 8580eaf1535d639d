#include "navigation/pane/DocumentPage.h"

#include "navigation/pane/ScriptDialogs.h"
#include "navigation/pane/guards/OutwardLink.h"
#include "navigation/pane/serving/DocumentConsole.h"
#include "navigation/pane/serving/DocumentKey.h"
#include "navigation/pane/serving/DocumentRequestFilter.h"

#include <QEvent>
#include <QPointer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

DocumentPage::DocumentPage(QWebEngineProfile *profile, const DocumentRequestFilter *filter,
                           const DocumentConsole *console, QObject *parent)
    : QWebEnginePage(profile, parent), m_filter(filter), m_console(console)
{
    connect(this, &QWebEnginePage::newWindowRequested, this, &DocumentPage::reportNewWindow);
}

DocumentPage::~DocumentPage()
{
    *m_answering = false;
}

void DocumentPage::evaluate(const QString &script, QObject *receiver,
                            std::function<void(const QVariant &)> answered)
{
    runJavaScript(script, [answering = m_answering, receiver = QPointer<QObject>(receiver),
                           answered = std::move(answered)](const QVariant &result) {
        if (*answering && receiver)
            answered(result);
    });
}

bool DocumentPage::event(QEvent *event)
{
    // A page asking its reader is inside a call of the engine's, which goes on with the answer:
    // destroyed now, it would be gone under that call. It goes once the call has returned.
    if (event->type() == QEvent::DeferredDelete && m_askingReader) {
        m_goesOnceAnswered = true;
        dismissQuestion();
        return true;
    }
    return QWebEnginePage::event(event);
}

void DocumentPage::show(const QUrl &url)
{
    renewKey();
    m_document = url;
    m_dialogsLeft = dialogsAllowed;
    m_modalDialogsLeft = dialogsAllowed;
    m_askedBeyond = false;
    m_toldOfOldScripts = false;
    m_playedMovie = false;
    load(url);
}

void DocumentPage::showHtml(const QString &html)
{
    renewKey();
    m_document.clear();
    setHtml(html);
}

void DocumentPage::renewKey()
{
    // The document on its way gets the new key; the one still shown keeps the key it had.
    m_key = DocumentKey::fresh();
    const QWebEngineScript script = DocumentKey::scriptFor(m_key);
    for (const QWebEngineScript &old : scripts().find(script.name()))
        scripts().remove(old);
    scripts().insert(script);
}

bool DocumentPage::takeDialogTurn()
{
    return takeTurn(m_dialogsLeft);
}

bool DocumentPage::takeModalDialogTurn()
{
    return takeTurn(m_modalDialogsLeft);
}

bool DocumentPage::takeTurn(int &left)
{
    if (left == 0) {
        m_askedBeyond = true;
        return false;
    }
    --left;
    return true;
}

bool DocumentPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (OutwardLink::isOutward(url)) {
        emit outwardLinkFollowed(url, type == NavigationTypeLinkClicked);
        return false;
    }
    if (isMainFrame && url != m_document && m_linkTaker && m_linkTaker(url, m_document))
        return false;
    return staysWithDocument(url);
}

bool DocumentPage::staysWithDocument(const QUrl &url) const
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about") || scheme == QLatin1String("data"))
        return true;
    // The document the program gave the page, which may lie outside the course: the empty one
    // the renderer is made ready on.
    if (url == m_document)
        return true;
    if (m_document.isLocalFile())
        return m_filter->allows(url, m_document);
    // An archive's parts share the host it is served under; the program's messages go nowhere.
    return !m_document.isEmpty() && scheme == m_document.scheme() &&
           url.host() == m_document.host();
}

void DocumentPage::reportNewWindow(QWebEngineNewWindowRequest &request)
{
    // Pop-ups open nothing; a link to the web meant for a window of its own may still go to
    // the desktop when the reader clicked it.
    if (OutwardLink::isOutward(request.requestedUrl()))
        emit outwardLinkFollowed(request.requestedUrl(), request.isUserInitiated());
}

template <typename Dialog> bool DocumentPage::ask(Dialog dialog)
{
    if (!takeDialogTurn())
        return false;
    m_askingReader = true;
    const bool answer = dialog();
    m_askingReader = false;
    emit readerAnswered();
    if (m_goesOnceAnswered)
        deleteLater();
    return answer;
}

void DocumentPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    ask([&] {
        m_questions.alert(QWebEngineView::forPage(this), msg);
        return true;
    });
}

bool DocumentPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    return ask([&] { return m_questions.confirm(QWebEngineView::forPage(this), msg); });
}

bool DocumentPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                                    QString *result)
{
    return ask([&] {
        return m_questions.prompt(QWebEngineView::forPage(this), msg, defaultValue, result);
    });
}

QStringList DocumentPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // Documents upload nothing, and a file dialog would leave its settings on disk.
    return {};
}

void DocumentPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString &message, int lineNumber,
                                            const QString &sourceID)
{
    m_console->report(level, message, lineNumber, sourceID);
    // The layer's Flash part says so when it loads the emulator. A page that says it falsely
    // gains nothing but a page of its own for the next document.
    if (message == QLatin1String("zeran-flash:movie"))
        m_playedMovie = true;
    // The old-engine layer says so when its document has parts in VBScript; the reader is told
    // once a document. A page that says it falsely gains nothing but the same notice.
    if (message == QLatin1String("zeran-old-engine:vbscript") && !m_toldOfOldScripts) {
        m_toldOfOldScripts = true;
        emit oldScriptsSkipped();
    }
}
