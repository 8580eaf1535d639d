#pragma once

#include "soak/DialogReader.h"
#include "soak/DocumentRequestLedger.h"
#include "soak/RandomUser.h"
#include "support/MainWindowParts.h"

#include <QStringList>

class QElapsedTimer;
class TForm1;
class TForm2;

// One soak run in a shown main window: the random actions, the reader at the documents'
// dialogs, the waits for the pane to settle now and then, a final request, and the verdict on
// requests, dialogs and memory. Prints as it goes.
class SoakRun
{
public:
    struct Plan
    {
        int actions = 300;
        quint32 seed = 0;
    };

    SoakRun(TForm1 &window, TForm2 &about, const Plan &plan);

    // True when every check held.
    bool run();

private:
    int settleEvery() const;
    bool judgesMemory() const;
    static void progress(int done, const QElapsedTimer &clock);
    void settle(int done);
    QString unsettledReason() const;
    struct Memory
    {
        qint64 ownKiB = 0;
        qint64 pssKiB = 0;
    };
    Memory settledMemory();
    bool settleWithoutDialogs();
    void finalRequest();
    void report();
    void printTrail() const;
    void fail(const QString &what);

    TForm1 &m_window;
    TForm2 &m_about;
    const MainWindowParts m_parts;
    const Plan m_plan;
    RandomUser m_user;
    DocumentRequestLedger m_ledger;
    DialogReader m_reader;
    int m_settles = 0;
    qint64 m_slowestSettleMs = 0;
    Memory m_baseline;
    Memory m_end;
    QStringList m_failures;
};
