#include "components/BlinkTimer.h"
#include "HeaderCaption.h"

#include <QTest>

class BlinkTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void oneTimerFlipsEveryBlinkingCaption();
};

void BlinkTimerTest::oneTimerFlipsEveryBlinkingCaption()
{
    const HeaderCaption header;
    const QColor red = HeaderCaption::red;
    const QColor blue = HeaderCaption::blue;
    RaisedLabel other(header.strip());
    other.setTextColor(red);
    other.setBlinkColor(blue);
    other.setBlinking(true);
    RaisedLabel still(header.strip());
    still.setTextColor(red);
    still.setBlinkColor(blue);
    RaisedLabel stopped(header.strip());
    stopped.setTextColor(red);
    stopped.setBlinkColor(blue);
    stopped.setBlinking(true);
    stopped.setBlinking(false);

    BlinkTimer &timer = BlinkTimer::instance();
    for (int flip = 0; flip < 2; ++flip) {
        timer.flip();
        const QColor expected = timer.isOn() ? blue : red;
        QCOMPARE(header.caption()->currentColor(), expected);
        QCOMPARE(other.currentColor(), expected);
        QCOMPARE(still.currentColor(), red);
        QCOMPARE(stopped.currentColor(), red);
    }
}

QTEST_MAIN(BlinkTimerTest)
#include "BlinkTimerTest.moc"
