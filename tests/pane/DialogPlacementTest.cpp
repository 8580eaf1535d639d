// Where a document's dialog goes, decided without a window: over the document, never beyond its
// part of the screen, whatever size the page asks for.
#include "navigation/pane/DialogPlacement.h"

#include <QTest>

class DialogPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placedWithinTheDocument_data();
    void placedWithinTheDocument();
};

void DialogPlacementTest::placedWithinTheDocument_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QRect>("document");
    QTest::addColumn<QRect>("placed");
    const QRect pane(300, 60, 1600, 1000);
    const int m = DialogPlacement::margin;
    QTest::newRow("small dialog, centred on the document")
        << QSize(400, 300) << pane << QRect(900, 410, 400, 300);
    QTest::newRow("screen-sized dialog, cut to the document")
        << QSize(4096, 4096) << pane << QRect(300 + m, 60 + m, 1600 - 2 * m, 1000 - 2 * m);
    QTest::newRow("document partly off the screen")
        << QSize(4096, 4096) << QRect(-500, 0, 1000, 800) << QRect(m, m, 500 - 2 * m, 800 - 2 * m);
    QTest::newRow("document not on the screen: the screen's work area")
        << QSize(4096, 4096) << QRect(3000, 0, 500, 500) << QRect(m, m, 1920 - 2 * m, 1080 - 2 * m);
    QTest::newRow("document smaller than its margins")
        << QSize(400, 300) << QRect(10, 10, 20, 20) << QRect(19, 19, 1, 1);
}

void DialogPlacementTest::placedWithinTheDocument()
{
    QFETCH(QSize, requested);
    QFETCH(QRect, document);
    QFETCH(QRect, placed);
    const QRect workArea(0, 0, 1920, 1080);
    QCOMPARE(DialogPlacement::within(requested, document, workArea), placed);
}

QTEST_GUILESS_MAIN(DialogPlacementTest)
#include "DialogPlacementTest.moc"
