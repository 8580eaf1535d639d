// The zoom's steps and the wheel's notches, without a window.
#include "navigation/pane/reading/WheelNotches.h"
#include "navigation/pane/reading/ZoomSteps.h"

#include <QTest>

class ZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void zoomSteps_data();
    void zoomSteps();
    void wheelNotches_data();
    void wheelNotches();
};

void ZoomTest::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("normal") << 100 << 110 << 90;
    QTest::newRow("smallest stays") << 25 << 33 << 25;
    QTest::newRow("largest stays") << 500 << 500 << 400;
    QTest::newRow("between steps") << 105 << 110 << 100;
}

void ZoomTest::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ZoomSteps::larger(from), larger);
    QCOMPARE(ZoomSteps::smaller(from), smaller);
}

void ZoomTest::wheelNotches_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("notches");
    QTest::newRow("mouse wheel") << QList<int>{120, 120, -120} << QList<int>{1, 1, -1};
    QTest::newRow("touchpad adds up")
        << QList<int>{30, 30, 30, 30, 30} << QList<int>{0, 0, 0, 1, 0};
    QTest::newRow("turning back takes away")
        << QList<int>{90, -60, 90, -150} << QList<int>{0, 0, 1, -1};
    QTest::newRow("large delta") << QList<int>{360, -250} << QList<int>{3, -2};
    QTest::newRow("remainder kept") << QList<int>{170, 70} << QList<int>{1, 1};
}

void ZoomTest::wheelNotches()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, notches);
    WheelNotches wheel;
    QList<int> completed;
    for (int delta : deltas)
        completed << wheel.add(delta);
    QCOMPARE(completed, notches);
}

QTEST_APPLESS_MAIN(ZoomTest)
#include "ZoomTest.moc"
