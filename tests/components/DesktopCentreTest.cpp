#include "components/DesktopCentre.h"

#include <QTest>

class DesktopCentreTest : public QObject
{
    Q_OBJECT

private slots:
    void topLeft_data();
    void topLeft();
};

void DesktopCentreTest::topLeft_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    // The About window's outer size on a full HD desktop with a 30 pixel panel at the bottom.
    QTest::newRow("odd size") << QRect(0, 0, 1920, 1050) << QSize(653, 451) << QPoint(633, 299);
    QTest::newRow("even size") << QRect(0, 0, 1920, 1050) << QSize(654, 452) << QPoint(633, 299);
    QTest::newRow("panel at the left and top")
        << QRect(64, 24, 1856, 1056) << QSize(985, 673) << QPoint(499, 215);
    QTest::newRow("larger than the desktop")
        << QRect(0, 0, 800, 600) << QSize(1000, 700) << QPoint(-100, -50);
}

void DesktopCentreTest::topLeft()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(DesktopCentre::topLeft(desktop, outer), expected);
}

QTEST_APPLESS_MAIN(DesktopCentreTest)
#include "DesktopCentreTest.moc"
