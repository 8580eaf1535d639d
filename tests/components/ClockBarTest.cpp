#include "components/ClockBar.h"
#include "PaintRecorder.h"
#include "components/PixelFont.h"
#include "support/Wait.h"

#include <QTest>

class ClockBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheTimeOfItsSource();
    void cellsAsWideAsAnEightCentredInsideTheBevels();
    void repaintsOnlyChangedCells_data();
    void repaintsOnlyChangedCells();

private:
    void settle();

    ClockBar *clock = nullptr;
    QTime now;
};

void ClockBarTest::init()
{
    clock = new ClockBar;
    clock->setFont(PixelFont::of(QStringLiteral("Verdana"), 15, true));
    clock->resize(985, 36);
    now = QTime(9, 5, 7);
    clock->setTimeSource([this] { return now; });
    clock->show();
    QVERIFY(QTest::qWaitForWindowExposed(clock, Wait::windowTimeoutMs));
}

void ClockBarTest::cleanup()
{
    delete clock;
}

void ClockBarTest::settle()
{
    // Lets every pending repaint happen, so that none is missed or counted twice.
    QTest::qWait(50);
}

void ClockBarTest::showsTheTimeOfItsSource()
{
    QCOMPARE(clock->shownText(), QStringLiteral("09:05:07"));
    now = QTime(21, 0, 0);
    clock->refresh();
    QCOMPARE(clock->shownText(), QStringLiteral("21:00:00"));
}

void ClockBarTest::cellsAsWideAsAnEightCentredInsideTheBevels()
{
    const int eight = QFontMetrics(clock->font()).horizontalAdvance(QLatin1Char('8'));
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(clock->cellRect(i).width(), eight);
        if (i > 0)
            QCOMPARE(clock->cellRect(i).left(), clock->cellRect(i - 1).right() + 1);
    }
    const QRect row = clock->cellRect(0) | clock->cellRect(7);
    QVERIFY(qAbs(row.left() - (clock->width() - 1 - row.right())) <= 1);
    QVERIFY(qAbs(row.top() - (clock->height() - 1 - row.bottom())) <= 1);
}

void ClockBarTest::repaintsOnlyChangedCells_data()
{
    QTest::addColumn<QTime>("next");
    QTest::addColumn<QList<int>>("changedCells");
    QTest::newRow("same second") << QTime(9, 5, 7, 450) << QList<int>{};
    QTest::newRow("next second") << QTime(9, 5, 8) << QList<int>{7};
    QTest::newRow("ten seconds") << QTime(9, 5, 10) << QList<int>{6, 7};
    QTest::newRow("next hour") << QTime(10, 0, 0) << QList<int>{0, 1, 3, 4, 6, 7};
}

void ClockBarTest::repaintsOnlyChangedCells()
{
    QFETCH(QTime, next);
    QFETCH(QList<int>, changedCells);

    settle();
    PaintRecorder recorder(clock);
    now = next;
    clock->refresh();
    settle();

    QRegion expected;
    for (int cell : changedCells)
        expected += clock->cellRect(cell);
    QCOMPARE(recorder.paints, changedCells.isEmpty() ? 0 : 1);
    QCOMPARE(recorder.painted.boundingRect(), expected.boundingRect());
}

QTEST_MAIN(ClockBarTest)
#include "ClockBarTest.moc"

#include <QTest>
