#include "soak/DocumentRequestLedger.h"

#include "navigation/DocumentPane.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWebEnginePage>

#include <cstdio>

DocumentRequestLedger::DocumentRequestLedger(DocumentPane *pane) : m_pane(pane)
{
    connect(pane, &DocumentPane::documentRequested, this, &DocumentRequestLedger::requested);
    connect(pane, &QWebEngineView::loadFinished, this, &DocumentRequestLedger::finished);
    connect(pane, &QWebEngineView::loadStarted, this, [this] { ++m_loadsStarted; });
    connect(pane->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ++m_rendererEnds;
                std::printf("renderer process ended: status %d, exit code %d\n", int(status),
                            exitCode);
            });
}

void DocumentRequestLedger::requested()
{
    ++m_requests;
    if (m_waiting)
        ++m_superseded;
    m_waiting = true;
}

void DocumentRequestLedger::finished(bool ok)
{
    // A load cut short by the next request may report after that request; the settled state
    // below still waits for the pane to stop loading, so its last report is the last request's.
    if (m_waiting) {
        ++m_answered;
        m_waiting = false;
    }
    m_lastLoadSucceeded = ok;
}

bool DocumentRequestLedger::settle(int timeoutMs)
{
    // A load cut short may report its end before the pane reports the start of the next one;
    // the pane has settled only when no load starts for a while after the last one finished.
    constexpr int quietMs = 300;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!QTest::qWaitFor([this] { return !m_waiting && !m_pane->page()->isLoading(); },
                             int(deadline.remainingTime())))
            break;
        const int startsBefore = m_loadsStarted;
        QTest::qWait(quietMs);
        if (m_loadsStarted == startsBefore && !m_pane->page()->isLoading()) {
            m_lastSettleTimedOut = false;
            return m_lastLoadSucceeded;
        }
    }
    m_lastSettleTimedOut = true;
    return false;
}
