#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

class DocumentPane;

// Keeps account of the documents asked of the pane and of the loads it finished. A request is
// superseded when the next one comes before any load has finished since it; any other request
// must be answered by a finished load. A load that waits on a dialog (a question its page asks
// while it loads, a modal dialog it opens as it loads) finishes once the reader has closed the
// dialog: its request is answered then, or superseded when a document was chosen while the
// dialog was open. Requests answered with a dialog come up on their way are counted apart too.
class DocumentRequestLedger : public QObject
{
    Q_OBJECT

public:
    explicit DocumentRequestLedger(DocumentPane *pane);

    // Waits until a load has finished since the last request and the pane loads nothing more.
    // True when that happened within the time and the last finished load succeeded.
    bool settle(int timeoutMs);
    // Waits until a load has finished since the last request and the pane loads nothing; false
    // when that did not happen within the time.
    bool waitUntilShown(int timeoutMs);
    bool lastSettleTimedOut() const { return m_lastSettleTimedOut; }

    int requests() const { return m_requests; }
    int answered() const { return m_answered; }
    int superseded() const { return m_superseded; }
    int answeredAfterDialog() const { return m_answeredAfterDialog; }
    bool waitingForAnswer() const { return m_waiting; }
    // Times the engine's renderer process ended while the pane was alive.
    int rendererEnds() const { return m_rendererEnds; }
    // The latest actions of the user and requests and load reports of the pane, oldest first,
    // each with its time: what a failed settle is explained by.
    const QStringList &trail() const { return m_trail; }
    // Adds what the user did to the trail.
    void record(const QString &event);
    // A dialog came up.
    void dialogShown(const QString &kind);

private:
    void requested(const QString &path);
    void finished(bool ok);

    DocumentPane *m_pane;
    int m_requests = 0;
    int m_answered = 0;
    int m_superseded = 0;
    int m_answeredAfterDialog = 0;
    bool m_waiting = false;
    bool m_dialogOnTheWay = false;
    int m_loadsStarted = 0;
    int m_rendererEnds = 0;
    bool m_lastLoadSucceeded = true;
    bool m_lastSettleTimedOut = false;
    QStringList m_trail;
    QElapsedTimer m_clock;
};
