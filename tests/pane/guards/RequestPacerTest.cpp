#include "navigation/pane/guards/RequestPacer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The pane's requests as the engine gets them: at once when they come slowly, only the latest
// of a burst.
class RequestPacerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lonelyRequestGoesOnAtOnce();
    void burstEndsOnItsLatestRequest();
    void requestAfterQuietGoesOnAtOnce();
    void requestJustAfterBurstWaitsItsTurn();
    void shownDocumentFreesTheWay();

private:
    QStringList passed() const;

    static constexpr int interval = 100;
    std::unique_ptr<RequestPacer> pacer;
    std::unique_ptr<QSignalSpy> spy;
};

void RequestPacerTest::init()
{
    pacer = std::make_unique<RequestPacer>();
    pacer->setInterval(interval);
    spy = std::make_unique<QSignalSpy>(pacer.get(), &RequestPacer::due);
}

QStringList RequestPacerTest::passed() const
{
    QStringList paths;
    for (const QList<QVariant> &signal : *spy)
        paths << signal.at(0).toString();
    return paths;
}

void RequestPacerTest::lonelyRequestGoesOnAtOnce()
{
    pacer->request("lek/1.htm");
    QCOMPARE(passed(), QStringList{"lek/1.htm"});
}

void RequestPacerTest::burstEndsOnItsLatestRequest()
{
    for (const char *path : {"lek/1.htm", "bilet/bil.mht", "lek/2.htm", "Test/test.mht"})
        pacer->request(path);
    QCOMPARE(passed(), QStringList{"lek/1.htm"});
    QTRY_COMPARE(passed(), (QStringList{"lek/1.htm", "Test/test.mht"}));
    // Nothing is left over to go on later.
    QTest::qWait(3 * interval);
    QCOMPARE(passed(), (QStringList{"lek/1.htm", "Test/test.mht"}));
}

void RequestPacerTest::requestAfterQuietGoesOnAtOnce()
{
    pacer->request("lek/1.htm");
    QTest::qWait(3 * interval);
    pacer->request("lab/1.htm");
    QCOMPARE(passed(), (QStringList{"lek/1.htm", "lab/1.htm"}));
}

void RequestPacerTest::requestJustAfterBurstWaitsItsTurn()
{
    pacer->request("lek/1.htm");
    pacer->request("lek/2.htm");
    QTRY_COMPARE(passed(), (QStringList{"lek/1.htm", "lek/2.htm"}));
    // The latest of the burst has just gone on: the next request keeps the pace.
    pacer->request("lek/3.htm");
    QCOMPARE(passed().size(), 2);
    QTRY_COMPARE(passed(), (QStringList{"lek/1.htm", "lek/2.htm", "lek/3.htm"}));
}

void RequestPacerTest::shownDocumentFreesTheWay()
{
    pacer->request("lek/1.htm");
    pacer->shown();
    // Nothing waited; the next request goes on at once.
    pacer->request("lek/2.htm");
    QCOMPARE(passed(), (QStringList{"lek/1.htm", "lek/2.htm"}));
    pacer->request("lek/3.htm");
    pacer->request("bilet/bil.mht");
    pacer->shown();
    QCOMPARE(passed(), (QStringList{"lek/1.htm", "lek/2.htm", "bilet/bil.mht"}));
}

QTEST_GUILESS_MAIN(RequestPacerTest)
#include "RequestPacerTest.moc"
