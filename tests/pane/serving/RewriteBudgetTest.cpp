// The memory that rewrites at once may take together: a rewrite waits while the others leave too
// little, goes on when they give theirs back, and one larger than the whole runs alone.
#include "navigation/pane/serving/RewriteBudget.h"

#include <QTest>

#include <atomic>
#include <future>
#include <thread>

class RewriteBudgetTest : public QObject
{
    Q_OBJECT

private slots:
    void sharesWaitForRoom_data();
    void sharesWaitForRoom();
};

void RewriteBudgetTest::sharesWaitForRoom_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<bool>("waits");
    QTest::newRow("room for both") << qint64(40) << qint64(60) << false;
    QTest::newRow("too little left") << qint64(40) << qint64(61) << true;
    QTest::newRow("larger than the whole, alone") << qint64(0) << qint64(1000) << false;
    QTest::newRow("larger than the whole, beside another") << qint64(1) << qint64(1000) << true;
}

void RewriteBudgetTest::sharesWaitForRoom()
{
    QFETCH(qint64, held);
    QFETCH(qint64, asked);
    QFETCH(bool, waits);
    RewriteBudget budget(100);
    std::atomic_bool taken = false;
    std::future<void> second;
    {
        const RewriteBudget::Share first(budget, held);
        second = std::async(std::launch::async, [&] {
            const RewriteBudget::Share share(budget, asked);
            taken = true;
        });
        // Time enough for a share that need not wait to be taken.
        if (second.wait_for(std::chrono::seconds(waits ? 1 : 20)) == std::future_status::ready)
            QCOMPARE(bool(taken), true);
        QCOMPARE(bool(taken), !waits);
    }
    second.wait();
    QVERIFY(taken);
    QCOMPARE(budget.left(), qint64(100));
}

QTEST_APPLESS_MAIN(RewriteBudgetTest)
#include "RewriteBudgetTest.moc"
