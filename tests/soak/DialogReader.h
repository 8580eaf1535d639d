#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <functional>

class DocumentPane;
class DocumentRequestLedger;
class QWebEnginePage;
class RandomUser;

// The reader of the dialogs the documents open: script dialogs (alert, confirm, prompt) and the
// old engine's modal and modeless dialogs. It looks for them from a timer, as a script dialog
// runs an event loop of its own while it waits, and closes each at random with Enter, Escape,
// the mouse on its button or the window's close button; now and then it leaves one open a while
// and chooses a document meanwhile. It acts on the dialog a reader can reach: a script dialog
// before the windows it blocks. A dialog still there long after the reader closed it, or after
// the pane has gone on to another document, is a failure, and so is a pane that goes on from a
// dialog's document long after the last document was chosen.
class DialogReader : public QObject
{
public:
    using Failure = std::function<void(const QString &what)>;

    DialogReader(RandomUser &user, DocumentRequestLedger &ledger, DocumentPane *pane, quint32 seed,
                 Failure failed);

    // Hurried, the reader closes every dialog as soon as it sees it and chooses no document.
    void setHurried(bool hurried) { m_hurried = hurried; }
    // Whether a dialog of a document is shown.
    static bool anyShown();
    // How many dialogs came up (and went) of each kind: "alert", "modal dialog", ...
    const QMap<QString, int> &seen() const { return m_seen; }
    // Prints what came up and how it went.
    void report() const;

private:
    enum class Closing { Enter, Escape, Mouse, CloseButton };

    struct Visit
    {
        QPointer<QWidget> dialog;
        QString kind;
        Closing closing = Closing::Escape;
        // What the pane showed when the dialog came up.
        QPointer<QWebEnginePage> page;
        QUrl document;
        // Times on the reader's clock, in ms; -1 for never.
        qint64 closeAt = 0;
        qint64 chooseAt = -1;
        qint64 firstTry = -1;
        qint64 lastTry = -1;
        qint64 paneWentOnAt = -1;
        bool failed = false;
    };

    static QList<QWidget *> shownDialogs();
    static QString kindOf(QWidget *dialog);
    static QString nameOf(Closing closing);
    void look();
    void forgetGone();
    void notice(QWidget *dialog);
    bool paneWentOn(const Visit &visit) const;
    void paneHasGoneOn(Visit &visit);
    void actOn(Visit &visit);
    void chooseDocument();
    void tryToClose(Visit &visit);
    void closeScriptDialog(QWidget *dialog, Closing closing);
    static void closeDocumentDialog(QWidget *dialog, Closing closing);
    void checkDeadlines(Visit &visit);

    RandomUser &m_user;
    DocumentRequestLedger &m_ledger;
    DocumentPane *m_pane;
    Failure m_failed;
    QRandomGenerator m_random;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceLook;
    QElapsedTimer m_sinceChoice;
    bool m_lookedInTime = true;
    QList<Visit> m_visits;
    bool m_hurried = false;
    QMap<QString, int> m_seen;
    QMap<QString, int> m_closedWith;
    int m_leftOpen = 0;
    int m_chosenWhileOpen = 0;
    int m_wentWithDocument = 0;
    int m_wentOtherwise = 0;
};
