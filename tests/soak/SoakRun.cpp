#include "soak/SoakRun.h"

#include "about/Unit2.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "support/ProcessTreeMemory.h"
#include "support/Wait.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {
constexpr int memoryBaselineAt = 500;
// AddressSanitizer holds freed memory back for a while to catch its use, more of it as the run
// goes on: the memory of a sanitizer build tells nothing of what the program keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryTellsWhatIsKept = false;
#else
constexpr bool memoryTellsWhatIsKept = true;
#endif
constexpr int leastActionsForMemory = 2000;
constexpr double memoryGrowthAllowed = 1.10;
// Now and then the run waits for the pane to settle, so that not every request is superseded by
// the next one: fifty times in a long run, at least every 50 actions in a short one.
constexpr int settlesInLongRun = 50;
constexpr int leastSettleInterval = 50;
constexpr int loadTimeoutMs = 20000;
// How long the user reading a document waits for it to be shown.
constexpr int readingTimeMs = 5000;
constexpr int progressEvery = 1000;
// A pane that stops answering makes every later wait run into its time limit; a few such
// failures say enough.
constexpr int failuresToStop = 3;
} // namespace

SoakRun::SoakRun(TForm1 &window, TForm2 &about, const Plan &plan)
    : m_window(window), m_about(about), m_parts(window), m_plan(plan),
      m_user(window, about, plan.seed, [this] { m_ledger.waitUntilShown(readingTimeMs); }),
      m_ledger(m_parts.Wb),
      m_reader(m_user, m_ledger, m_parts.Wb, ~plan.seed, [this](const QString &what) {
          fail(what);
          printTrail();
      })
{}

bool SoakRun::run()
{
    QElapsedTimer clock;
    clock.start();
    for (int done = 1; done <= m_plan.actions && m_failures.size() < failuresToStop; ++done) {
        m_ledger.record(RandomUser::nameOf(m_user.act()));
        // One pass over the waiting events, as between two quick clicks of a user.
        QCoreApplication::processEvents();
        if (done % settleEvery() == 0)
            settle(done);
        if (done == memoryBaselineAt && judgesMemory())
            m_baseline = settledMemory();
        if (done % progressEvery == 0)
            progress(done, clock);
    }
    finalRequest();
    m_end = settledMemory();
    std::printf("%d actions in %.1f s\n", m_user.actionsDone(), clock.elapsed() / 1000.0);
    report();
    return m_failures.isEmpty();
}

int SoakRun::settleEvery() const
{
    return std::max(leastSettleInterval, m_plan.actions / settlesInLongRun);
}

bool SoakRun::judgesMemory() const
{
    return memoryTellsWhatIsKept && m_plan.actions >= leastActionsForMemory;
}

void SoakRun::progress(int done, const QElapsedTimer &clock)
{
    std::printf("%6d actions, %.0f s\n", done, clock.elapsed() / 1000.0);
    std::fflush(stdout);
}

void SoakRun::settle(int done)
{
    ++m_settles;
    m_ledger.record(QStringLiteral("waiting for the pane to settle"));
    QElapsedTimer wait;
    wait.start();
    const bool settled = m_ledger.settle(loadTimeoutMs);
    m_slowestSettleMs = std::max(m_slowestSettleMs, wait.elapsed());
    if (settled)
        return;
    fail(QStringLiteral("after action %1 the pane %2 (at %3, %4)")
             .arg(done)
             .arg(unsettledReason(), m_parts.Wb->url().toString(),
                  m_parts.Wb->page()->isLoading() ? QStringLiteral("loading")
                                                  : QStringLiteral("not loading")));
    printTrail();
}

void SoakRun::printTrail() const
{
    for (const QString &event : m_ledger.trail())
        std::printf("    %s\n", qPrintable(event));
}

QString SoakRun::unsettledReason() const
{
    if (DialogReader::anyShown())
        return QStringLiteral("still showed a dialog");
    if (!m_ledger.lastSettleTimedOut())
        return QStringLiteral("ended on a failed load");
    return m_ledger.waitingForAnswer() ? QStringLiteral("did not answer the last request")
                                       : QStringLiteral("was still loading");
}

bool SoakRun::settleWithoutDialogs()
{
    // The reader closes whatever comes up at once, the pane's document included, until the
    // pane has settled with no dialog open.
    m_reader.setHurried(true);
    const bool settled = m_ledger.settle(loadTimeoutMs) &&
                         Wait::until([] { return !DialogReader::anyShown(); }, loadTimeoutMs);
    m_reader.setHurried(false);
    return settled;
}

SoakRun::Memory SoakRun::settledMemory()
{
    // Always in the same state: the window maximized as it started, without the About window,
    // the tests shown with no dialog (no dialog's renderer counts), once the engine has had a
    // moment to tidy up. Freed memory the allocator keeps counts as the program's own until it
    // is given back.
    m_window.showMaximized();
    m_about.close();
    m_parts.N3->trigger();
    settleWithoutDialogs();
    QTest::qWait(1000);
    malloc_trim(0);
    const qint64 pid = QCoreApplication::applicationPid();
    return {ProcessTreeMemory::ownPssKiB(pid), ProcessTreeMemory::pssKiB(pid)};
}

void SoakRun::finalRequest()
{
    m_parts.N3->trigger();
    if (!settleWithoutDialogs())
        fail(QStringLiteral("after the final request the pane %1").arg(unsettledReason()));
    const int accounted = m_ledger.answered() + m_ledger.superseded();
    if (accounted != m_ledger.requests() || m_ledger.waitingForAnswer())
        fail(QStringLiteral("%1 requests, but only %2 answered or superseded")
                 .arg(m_ledger.requests())
                 .arg(accounted));
}

void SoakRun::report()
{
    for (auto it = m_user.done().cbegin(); it != m_user.done().cend(); ++it)
        std::printf("  %6d %s\n", it.value(), qPrintable(RandomUser::nameOf(it.key())));
    std::printf("document requests: %d (answered %d, %d of them with a dialog on the way; "
                "superseded by the next %d); settled %d times, the slowest time in %.1f s\n",
                m_ledger.requests(), m_ledger.answered(), m_ledger.answeredAfterDialog(),
                m_ledger.superseded(), m_settles, m_slowestSettleMs / 1000.0);
    std::printf("renderer process ended %d times\n", m_ledger.rendererEnds());
    m_reader.report();
    // The soak's course asks at every turn: a run without a dialog did not run what it should.
    if (m_reader.seen().isEmpty())
        fail(QStringLiteral("no dialog came up"));
    if (!judgesMemory()) {
        const QString why =
            memoryTellsWhatIsKept
                ? QStringLiteral("in a run under %1 actions").arg(leastActionsForMemory)
                : QStringLiteral("under AddressSanitizer");
        std::printf("memory of all processes: their own %lld KiB, with the files they map %lld "
                    "KiB at the end (not judged %s)\n",
                    m_end.ownKiB, m_end.pssKiB, qPrintable(why));
        return;
    }
    // Judged by the processes' own memory: their share of the libraries' pages changes with
    // whatever else on the machine runs the same libraries.
    const double growth = double(m_end.ownKiB) / double(m_baseline.ownKiB);
    std::printf("memory of all processes: their own %lld KiB after %d actions, %lld KiB at the "
                "end (%.3f×, allowed %.2f×); with the files they map %lld KiB and %lld KiB\n",
                m_baseline.ownKiB, memoryBaselineAt, m_end.ownKiB, growth, memoryGrowthAllowed,
                m_baseline.pssKiB, m_end.pssKiB);
    if (growth > memoryGrowthAllowed)
        fail(QStringLiteral("memory grew by more than 10 %"));
}

void SoakRun::fail(const QString &what)
{
    m_failures << what;
    std::printf("FAIL: %s\n", qPrintable(what));
}
