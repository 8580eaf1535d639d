// Soak run of the course book: drives the real main window with many random user actions, as
// fast as events allow, and then checks that nothing went wrong on the way: the process is
// still there, every document asked for was shown unless the next request came first, the
// memory of all its processes stayed within 10 % of its level after the first 500 actions, and
// nothing was written to the home and XDG folders.
//
//   zeran_soak [ACTIONS [SEED]]      (defaults: 300 actions, a fresh seed)
//
// The memory is judged only in runs of at least 2,000 actions; shorter runs print it.
#include "about/Unit2.h"
#include "navigation/DocumentPane.h"
#include "shell/main.h"
#include "soak/DocumentRequestLedger.h"
#include "soak/ProcessTreeMemory.h"
#include "soak/RandomUser.h"
#include "support/WebTestEnvironment.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int defaultActions = 300;
constexpr int memoryBaselineAt = 500;
constexpr int leastActionsForMemory = 2000;
constexpr double memoryGrowthAllowed = 1.10;
// Now and then the run waits for the pane to settle, so that not every request is superseded by
// the next one: fifty times in a long run, at least every 50 actions in a short one.
constexpr int settlesInLongRun = 50;
constexpr int leastSettleInterval = 50;
constexpr int loadTimeoutMs = 20000;
constexpr int progressEvery = 1000;
// A pane that stops answering makes every later wait run into its time limit; a few such
// failures say enough.
constexpr int failuresToStop = 3;

struct Plan
{
    int actions = defaultActions;
    quint32 seed = 0;
};

Plan planFrom(int argc, char *argv[])
{
    Plan plan;
    if (argc > 1)
        plan.actions = QByteArray(argv[1]).toInt();
    plan.seed = argc > 2 ? QByteArray(argv[2]).toUInt() : QRandomGenerator::global()->generate();
    return plan;
}

void pointHomeInto(const QString &root)
{
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (root + "/.local/state").toLocal8Bit());
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        files << entries.next();
    return files;
}

// The memory once the pane has shown its document and the engine has had a moment to tidy up.
qint64 settledMemory(DocumentRequestLedger &ledger)
{
    ledger.settle(loadTimeoutMs);
    QTest::qWait(1000);
    return ProcessTreeMemory::pssKiB(QCoreApplication::applicationPid());
}

class SoakRun
{
public:
    SoakRun(TForm1 &window, TForm2 &about, const Plan &plan)
        : m_window(window), m_plan(plan), m_user(window, about, plan.seed), m_ledger(window.Wb)
    {}

    bool run()
    {
        QElapsedTimer clock;
        clock.start();
        for (int done = 1; done <= m_plan.actions && m_failures.size() < failuresToStop; ++done) {
            m_user.act();
            // One pass over the waiting events, as between two quick clicks of a user.
            QCoreApplication::processEvents();
            if (done % settleEvery() == 0)
                settle(done);
            if (done == memoryBaselineAt && judgesMemory())
                m_baselineKiB = settledMemory(m_ledger);
            if (done % progressEvery == 0)
                progress(done, clock);
        }
        finalRequest();
        m_endKiB = settledMemory(m_ledger);
        std::printf("%d actions in %.1f s\n", m_user.actionsDone(), clock.elapsed() / 1000.0);
        report();
        return m_failures.isEmpty();
    }

private:
    int settleEvery() const
    {
        return std::max(leastSettleInterval, m_plan.actions / settlesInLongRun);
    }

    static void progress(int done, const QElapsedTimer &clock)
    {
        std::printf("%6d actions, %.0f s\n", done, clock.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    bool judgesMemory() const { return m_plan.actions >= leastActionsForMemory; }

    void settle(int done)
    {
        ++m_settles;
        if (!m_ledger.settle(loadTimeoutMs))
            fail(QStringLiteral("after action %1 the pane %2 (at %3)")
                     .arg(done)
                     .arg(unsettledReason(), m_window.Wb->url().toString()));
    }

    QString unsettledReason() const
    {
        if (!m_ledger.lastSettleTimedOut())
            return QStringLiteral("ended on a failed load");
        return m_ledger.waitingForAnswer() ? QStringLiteral("did not answer the last request")
                                           : QStringLiteral("was still loading");
    }

    void finalRequest()
    {
        m_window.N3->trigger();
        if (!m_ledger.settle(loadTimeoutMs))
            fail(QStringLiteral("after the final request the pane %1").arg(unsettledReason()));
        const int accounted = m_ledger.answered() + m_ledger.superseded();
        if (accounted != m_ledger.requests() || m_ledger.waitingForAnswer())
            fail(QStringLiteral("%1 requests, but only %2 answered or superseded")
                     .arg(m_ledger.requests())
                     .arg(accounted));
    }

    void report()
    {
        for (auto it = m_user.done().cbegin(); it != m_user.done().cend(); ++it)
            std::printf("  %6d %s\n", it.value(), qPrintable(RandomUser::nameOf(it.key())));
        std::printf("document requests: %d (answered %d, superseded by the next %d); "
                    "settled %d times\n",
                    m_ledger.requests(), m_ledger.answered(), m_ledger.superseded(), m_settles);
        std::printf("renderer process ended %d times\n", m_ledger.rendererEnds());
        if (!judgesMemory()) {
            std::printf("memory of all processes: %lld KiB at the end (not judged in a run "
                        "under %d actions)\n",
                        m_endKiB, leastActionsForMemory);
            return;
        }
        const double growth = double(m_endKiB) / double(m_baselineKiB);
        std::printf("memory of all processes: %lld KiB after %d actions, %lld KiB at the end "
                    "(%.3f×, allowed %.2f×)\n",
                    m_baselineKiB, memoryBaselineAt, m_endKiB, growth, memoryGrowthAllowed);
        if (growth > memoryGrowthAllowed)
            fail(QStringLiteral("memory grew by more than 10 %"));
    }

    void fail(const QString &what)
    {
        m_failures << what;
        std::printf("FAIL: %s\n", qPrintable(what));
    }

    TForm1 &m_window;
    const Plan m_plan;
    RandomUser m_user;
    DocumentRequestLedger m_ledger;
    int m_settles = 0;
    qint64 m_baselineKiB = 0;
    qint64 m_endKiB = 0;
    QStringList m_failures;
};
} // namespace

int main(int argc, char *argv[])
{
    const Plan plan = planFrom(argc, argv);
    std::printf("soak: %d random actions, seed %u (replay: zeran_soak %d %u)\n", plan.actions,
                plan.seed, plan.actions, plan.seed);
    std::fflush(stdout);

    QTemporaryDir home;
    pointHomeInto(home.path());
    WebTestEnvironment::beforeApplication();
    // Like the program, the soak hands Qt no command line of its own.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    bool passed = false;
    {
        TForm1 window;
        TForm2 about;
        window.setAboutWindow(&about);
        window.showMaximized();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::printf("FAIL: the main window was never shown\n");
            return 1;
        }
        if (!QTest::qWaitFor([&] { return !window.Wb->page()->isLoading(); }, loadTimeoutMs)) {
            std::printf("FAIL: the document pane never finished its first, empty page\n");
            return 1;
        }
        passed = SoakRun(window, about, plan).run();
    }
    QTest::qWait(500);
    const QStringList written = filesUnder(home.path());
    if (!written.isEmpty()) {
        std::printf("FAIL: files written: %s\n", qPrintable(written.join(QStringLiteral(", "))));
        passed = false;
    }
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
