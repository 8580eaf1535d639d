#include "PaintRecorder.h"
#include "components/BlinkTimer.h"
#include "components/HeaderStrip.h"
#include "components/PixelFont.h"
#include "components/RaisedLabel.h"
#include "support/WebTestEnvironment.h"

#include <QImage>

namespace {

const QColor red(0xFF, 0x00, 0x00);
const QColor blue(0x00, 0x00, 0xFF);

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

int shadowPixels(const QImage &image, const QColor &darkestFace)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() == pixel.green() && pixel.green() == pixel.blue() &&
                     pixel.red() < darkestFace.red() - 16;
        }
    }
    return count;
}

} // namespace

class TestHeaderCaption : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsCentredOnTheRow_data();
    void controlsCentredOnTheRow();
    void captionPlacedAndSizedToItsText();
    void blinkColoursInAGrab_data();
    void blinkColoursInAGrab();
    void oneTimerFlipsEveryBlinkingCaption();
    void blinkStepRepaintsOnlyAChangedColour_data();
    void blinkStepRepaintsOnlyAChangedColour();

private:
    HeaderStrip *strip = nullptr;
    RaisedLabel *caption = nullptr;
};

void TestHeaderCaption::init()
{
    strip = new HeaderStrip;
    strip->resize(985, 29);
    caption = new RaisedLabel(strip);
    caption->setFont(PixelFont::of(QStringLiteral("Verdana"), 13, true));
    caption->setText(QStringLiteral("VELTU, Tarvensk 2012 "));
    caption->setTextColor(red);
    caption->setBlinkColor(blue);
    caption->setBlinking(true);
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip));
}

void TestHeaderCaption::cleanup()
{
    delete strip;
}

void TestHeaderCaption::controlsCentredOnTheRow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::newRow("caption, 16") << 16 << 6;
    QTest::newRow("full row, 25") << 25 << 2;
    QTest::newRow("odd, 11") << 11 << 9;
    QTest::newRow("taller than the strip, 40") << 40 << -6;
}

void TestHeaderCaption::controlsCentredOnTheRow()
{
    QFETCH(int, height);
    QFETCH(int, top);
    QCOMPARE(strip->controlTop(height), top);

    auto *second = new QWidget(strip);
    second->resize(30, height);
    second->show();
    QCOMPARE(second->pos(),
             QPoint(caption->geometry().right() + 1 + HeaderStrip::controlSpacing, top));
}

void TestHeaderCaption::captionPlacedAndSizedToItsText()
{
    const QFontMetrics metrics(caption->font());
    QCOMPARE(caption->size(), QSize(metrics.horizontalAdvance(caption->text()), metrics.height()));
    QCOMPARE(caption->pos(), QPoint(4, strip->controlTop(caption->height())));

    caption->setText(QStringLiteral("VELTU"));
    QCOMPARE(caption->width(), metrics.horizontalAdvance(QStringLiteral("VELTU")));
    QCOMPARE(caption->pos(), QPoint(4, strip->controlTop(caption->height())));
}

void TestHeaderCaption::blinkColoursInAGrab_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<QColor>("absent");
    QTest::newRow("off: text colour") << false << red << blue;
    QTest::newRow("on: blink colour") << true << blue << red;
}

void TestHeaderCaption::blinkColoursInAGrab()
{
    QFETCH(bool, on);
    QFETCH(QColor, shown);
    QFETCH(QColor, absent);

    caption->setBlinkOn(on);
    const QImage image = strip->grab(caption->geometry()).toImage();
    QVERIFY(pixelsOf(image, shown) > 50);
    QCOMPARE(pixelsOf(image, absent), 0);
    // Raised: the shadow copy shows below and right of the letters as grey darker than any part
    // of the strip's face, which shows through between them.
    QVERIFY(shadowPixels(image, strip->gradientStop()) > 20);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
}

void TestHeaderCaption::oneTimerFlipsEveryBlinkingCaption()
{
    RaisedLabel other(strip);
    other.setTextColor(red);
    other.setBlinkColor(blue);
    other.setBlinking(true);
    RaisedLabel still(strip);
    still.setTextColor(red);
    still.setBlinkColor(blue);
    RaisedLabel stopped(strip);
    stopped.setTextColor(red);
    stopped.setBlinkColor(blue);
    stopped.setBlinking(true);
    stopped.setBlinking(false);

    BlinkTimer &timer = BlinkTimer::instance();
    for (int flip = 0; flip < 2; ++flip) {
        timer.flip();
        const QColor expected = timer.isOn() ? blue : red;
        QCOMPARE(caption->currentColor(), expected);
        QCOMPARE(other.currentColor(), expected);
        QCOMPARE(still.currentColor(), red);
        QCOMPARE(stopped.currentColor(), red);
    }
}

void TestHeaderCaption::blinkStepRepaintsOnlyAChangedColour_data()
{
    QTest::addColumn<QColor>("blinkColour");
    QTest::addColumn<bool>("blinking");
    QTest::addColumn<bool>("repainted");
    QTest::newRow("blinking, two colours") << blue << true << true;
    QTest::newRow("blinking, one colour") << red << true << false;
    QTest::newRow("not blinking") << blue << false << false;
}

void TestHeaderCaption::blinkStepRepaintsOnlyAChangedColour()
{
    QFETCH(QColor, blinkColour);
    QFETCH(bool, blinking);
    QFETCH(bool, repainted);

    caption->setBlinkColor(blinkColour);
    caption->setBlinking(blinking);
    // Lets every pending repaint happen, so that none is counted that the step did not cause.
    QTest::qWait(50);
    PaintRecorder captionPaints(caption);
    PaintRecorder stripPaints(strip);
    BlinkTimer::instance().flip();
    QTest::qWait(50);
    if (repainted) {
        // The timer itself may flip once more meanwhile; each step repaints the caption alone.
        QVERIFY(captionPaints.paints > 0);
        QCOMPARE(captionPaints.painted, QRegion(caption->rect()));
        QCOMPARE(stripPaints.painted, QRegion(caption->geometry()));
    } else {
        QCOMPARE(captionPaints.paints, 0);
        QCOMPARE(stripPaints.paints, 0);
    }
}

ZERAN_WEB_TEST_MAIN(TestHeaderCaption)
#include "tst_HeaderCaption.moc"
