#pragma once

#include "navigation/pane/ScriptDialogs.h"

#include <QWebEnginePage>

#include <functional>
#include <memory>

class DocumentConsole;
class DocumentRequestFilter;

// The page that shows a document. It stays with its document: it follows links inside the
// course (a course page) or inside its archive (an archive page) and nowhere else; links to the
// web or to mail go to the pane, which may offer them to the desktop. It asks its reader a few
// questions a document at most and chooses no files. While it asks, it stays: a page let go
// then goes once the reader has answered, and its question closes at once.
class DocumentPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // Script dialogs a page may show before the rest of its dialogs are suppressed.
    static constexpr int dialogsAllowed = 3;

    // The filter and the console belong to the caller and outlive the page.
    DocumentPage(QWebEngineProfile *profile, const DocumentRequestFilter *filter,
                 const DocumentConsole *console, QObject *parent = nullptr);
    ~DocumentPage() override;

    // Shows the document at url: a file of the course, or the root of the archive shown.
    void show(const QUrl &url);
    // The document the program gave the page last; empty for a message.
    const QUrl &document() const { return m_document; }
    // Shows a message of the program's own.
    void showHtml(const QString &html);

    // Takes one of the page's dialogs, if it has any left; a page's own print request is one.
    bool takeDialogTurn();
    // Takes one of the modal and modeless dialogs (pages of the document in a window of their
    // own) its document may open, if it has any left; they are counted apart from the rest.
    bool takeModalDialogTurn();
    // Whether the document asked for more dialogs than it may show: a page that asks in a loop,
    // which the next document had better not wait for.
    bool askedBeyondItsDialogs() const { return m_askedBeyond; }
    // Whether one of the page's dialogs is open, waiting for the reader.
    bool isAskingReader() const { return m_askingReader; }
    // Closes the page's dialog open, as if the reader had cancelled it.
    void dismissQuestion() { m_questions.dismiss(); }
    // Whether the document played a Flash movie: the emulator's memory goes only with the page.
    bool playedMovie() const { return m_playedMovie; }
    // The key of the document shown (DocumentKey).
    const QString &documentKey() const { return m_key; }

    // Runs script in the page and gives its result to answered while receiver lives. A page
    // that goes answers its pending scripts itself as it is destroyed, when whoever asked may be
    // half gone itself (the dialog that holds the page): those answers reach no one.
    void evaluate(const QString &script, QObject *receiver,
                  std::function<void(const QVariant &)> answered);

    // Whoever takes over a link the page follows at its top, given the link and the document the
    // page was given, returns whether it shows something in its place (a course file the
    // program serves, or finds under another name, or its message for a file it cannot show);
    // otherwise the engine follows the link as the page's rules allow.
    using LinkTaker = std::function<bool(const QUrl &url, const QUrl &document)>;
    void setLinkTaker(LinkTaker taker) { m_linkTaker = std::move(taker); }

signals:
    // The page would go to the web or to mail. clicked is true when the engine reports the
    // navigation as a link click (or a new window the reader asked for), false when a script led
    // there; as a script can fake a click, the pane also wants a recent gesture of the reader.
    void outwardLinkFollowed(const QUrl &url, bool clicked);
    // The document has parts in VBScript, which do not run here; told once a document.
    void oldScriptsSkipped();
    // The reader answered the page's question (or it was dismissed), and the page's script goes
    // on.
    void readerAnswered();

protected:
    bool event(QEvent *event) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    void renewKey();
    bool staysWithDocument(const QUrl &url) const;
    template <typename Dialog> bool ask(Dialog dialog);
    bool takeTurn(int &left);
    void reportNewWindow(QWebEngineNewWindowRequest &request);

    const DocumentRequestFilter *m_filter;
    const DocumentConsole *m_console;
    ScriptDialogs m_questions;
    // Whether the page's pending scripts may still be answered: not once it is being destroyed.
    std::shared_ptr<bool> m_answering = std::make_shared<bool>(true);
    LinkTaker m_linkTaker;
    QUrl m_document;
    QString m_key;
    int m_dialogsLeft = dialogsAllowed;
    int m_modalDialogsLeft = dialogsAllowed;
    bool m_askedBeyond = false;
    bool m_askingReader = false;
    bool m_goesOnceAnswered = false;
    bool m_toldOfOldScripts = false;
    bool m_playedMovie = false;
};
