#include "soak/DocumentRequestLedger.h"

#include "support/Wait.h"

#include "navigation/pane/DocumentPane.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWebEnginePage>

#include <cstdio>

namespace {
constexpr int trailLength = 200;
}

DocumentRequestLedger::DocumentRequestLedger(DocumentPane *pane) : m_pane(pane)
{
    m_clock.start();
    connect(pane, &DocumentPane::documentRequested, this, &DocumentRequestLedger::requested);
    connect(pane, &QWebEngineView::loadFinished, this, &DocumentRequestLedger::finished);
    connect(pane, &QWebEngineView::loadStarted, this, [this] {
        ++m_loadsStarted;
        record(QStringLiteral("load started ") + m_pane->url().toString());
    });
    connect(pane, &QWebEngineView::urlChanged, this,
            [this](const QUrl &url) { record(QStringLiteral("url ") + url.toString()); });
    connect(pane, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ++m_rendererEnds;
                std::printf("renderer process ended: status %d, exit code %d\n", int(status),
                            exitCode);
            });
}

void DocumentRequestLedger::requested(const QString &path)
{
    record(QStringLiteral("requested ") + path);
    ++m_requests;
    if (m_waiting)
        ++m_superseded;
    m_waiting = true;
    m_dialogOnTheWay = false;
}

void DocumentRequestLedger::dialogShown(const QString &kind)
{
    record(QStringLiteral("dialog shown: ") + kind);
    if (m_waiting)
        m_dialogOnTheWay = true;
}

void DocumentRequestLedger::finished(bool ok)
{
    // A load cut short by the next request may report after that request; the settled state
    // below still waits for the pane to stop loading, so its last report is the last request's.
    if (m_waiting) {
        ++m_answered;
        if (m_dialogOnTheWay)
            ++m_answeredAfterDialog;
        m_waiting = false;
    }
    m_lastLoadSucceeded = ok;
    record(
        QStringLiteral("load finished %1 %2")
            .arg(ok ? QStringLiteral("ok") : QStringLiteral("failed"), m_pane->url().toString()));
}

void DocumentRequestLedger::record(const QString &event)
{
    if (m_trail.size() == trailLength)
        m_trail.removeFirst();
    m_trail << QStringLiteral("%1 ms %2").arg(m_clock.elapsed()).arg(event);
}

bool DocumentRequestLedger::waitUntilShown(int timeoutMs)
{
    return Wait::until([this] { return !m_waiting && !m_pane->page()->isLoading(); }, timeoutMs);
}

bool DocumentRequestLedger::settle(int timeoutMs)
{
    // A load cut short may report its end before the pane reports the start of the next one;
    // the pane has settled only when no load starts for a while after the last one finished.
    constexpr int quietMs = 300;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!waitUntilShown(int(deadline.remainingTime())))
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
