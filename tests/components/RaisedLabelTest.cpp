#include "HeaderCaption.h"
#include "PaintRecorder.h"
#include "components/BlinkTimer.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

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

// The caption over the header strip, whose face shows through it.
class RaisedLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sizedToItsText();
    void blinkColoursInAGrab_data();
    void blinkColoursInAGrab();
    void blinkStepRepaintsOnlyAChangedColour_data();
    void blinkStepRepaintsOnlyAChangedColour();

private:
    std::unique_ptr<HeaderCaption> header;
    HeaderStrip *strip = nullptr;
    RaisedLabel *caption = nullptr;
};

void RaisedLabelTest::init()
{
    header = std::make_unique<HeaderCaption>();
    strip = header->strip();
    caption = header->caption();
}

void RaisedLabelTest::cleanup()
{
    header.reset();
}

void RaisedLabelTest::sizedToItsText()
{
    const QFontMetrics metrics(caption->font());
    QCOMPARE(caption->size(), QSize(metrics.horizontalAdvance(caption->text()), metrics.height()));
    caption->setText(QStringLiteral("VELTU"));
    QCOMPARE(caption->width(), metrics.horizontalAdvance(QStringLiteral("VELTU")));
}

void RaisedLabelTest::blinkColoursInAGrab_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<QColor>("absent");
    QTest::newRow("off: text colour") << false << HeaderCaption::red << HeaderCaption::blue;
    QTest::newRow("on: blink colour") << true << HeaderCaption::blue << HeaderCaption::red;
}

void RaisedLabelTest::blinkColoursInAGrab()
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

void RaisedLabelTest::blinkStepRepaintsOnlyAChangedColour_data()
{
    QTest::addColumn<QColor>("blinkColour");
    QTest::addColumn<bool>("blinking");
    QTest::addColumn<bool>("repainted");
    QTest::newRow("blinking, two colours") << HeaderCaption::blue << true << true;
    QTest::newRow("blinking, one colour") << HeaderCaption::red << true << false;
    QTest::newRow("not blinking") << HeaderCaption::blue << false << false;
}

void RaisedLabelTest::blinkStepRepaintsOnlyAChangedColour()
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

QTEST_MAIN(RaisedLabelTest)
#include "RaisedLabelTest.moc"
