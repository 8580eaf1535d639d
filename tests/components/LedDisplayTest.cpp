#include "components/LedDisplay.h"
#include "PaintRecorder.h"
#include "support/Wait.h"

#include <QImage>
#include <QTest>

namespace {
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor unlit(0x00, 0x33, 0x00);
} // namespace

class LedDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void innerAreaAndDots();
    void textEntersFromTheRightAndWrapsWhenGone();
    void stepRepaintsOnlyWhereTheTextMoved();
    void stepWithTheTextOutsideRepaintsNothing();

private:
    void settle();
    void stepTo(int step);
    int litPixels();

    QWidget *window = nullptr;
    LedDisplay *display = nullptr;
};

void LedDisplayTest::init()
{
    window = new QWidget;
    window->resize(432, 40);
    display = new LedDisplay(window);
    display->setGeometry(7, 7, 418, 26);
    display->setText(QStringLiteral("ZERAN, V1.1"));
    // Steps are driven by the test alone.
    display->setScrollDelay(1000000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
}

void LedDisplayTest::cleanup()
{
    delete window;
}

void LedDisplayTest::settle()
{
    // Lets every pending repaint happen, so that none is missed or counted twice.
    QTest::qWait(50);
}

void LedDisplayTest::stepTo(int step)
{
    while (display->scrollStep() != step)
        display->advance();
}

int LedDisplayTest::litPixels()
{
    const QImage image = display->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == yellow;
    }
    return count;
}

void LedDisplayTest::innerAreaAndDots()
{
    // 1 px status border, 2 px border width, 1 px inner border on each side.
    QCOMPARE(display->innerRect(), QRect(4, 4, 410, 18));
    QCOMPARE(display->dotGrid().dotSize(), 2);
    QCOMPARE(display->dotGrid().gap(), 0);
    const QImage image = display->grab().toImage();
    const QRect firstDot = display->dotGrid().dotRect(0, 0).translated(4, 4);
    QCOMPARE(image.pixelColor(firstDot.topLeft()), unlit);
    QCOMPARE(image.pixelColor(QPoint(4, 4)), QColor(0x00, 0x80, 0x80));
}

void LedDisplayTest::textEntersFromTheRightAndWrapsWhenGone()
{
    const int round = display->dotGrid().stepsPerRound();
    QCOMPARE(display->scrollStep(), 0);
    QCOMPARE(litPixels(), 0);
    stepTo(round / 2);
    QVERIFY(litPixels() > 0);
    stepTo(round - 1);
    QCOMPARE(litPixels(), 0);
    display->advance();
    QCOMPARE(display->scrollStep(), 0);
}

void LedDisplayTest::stepRepaintsOnlyWhereTheTextMoved()
{
    stepTo(100);
    settle();
    PaintRecorder recorder(display);
    const QRect before = display->dotGrid().textRect(100);
    display->advance();
    settle();
    const QRect after = display->dotGrid().textRect(101);
    const QRect expected =
        (before | after).translated(display->innerRect().topLeft()) & display->innerRect();
    QCOMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted.boundingRect(), expected);
}

void LedDisplayTest::stepWithTheTextOutsideRepaintsNothing()
{
    const int round = display->dotGrid().stepsPerRound();
    stepTo(round - 1);
    settle();
    PaintRecorder recorder(display);
    display->advance();
    settle();
    QCOMPARE(recorder.paints, 0);
    display->hide();
    stepTo(round / 2);
    settle();
    QCOMPARE(recorder.paints, 0);
}

QTEST_MAIN(LedDisplayTest)
#include "LedDisplayTest.moc"
