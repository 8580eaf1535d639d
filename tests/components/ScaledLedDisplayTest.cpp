// The LED display on a screen scaled by a whole number (the suite runs this test at 2 times): on
// the screen it looks as it does unscaled, every pixel of it twice as wide and high, its frame
// whole on all four sides and its dots inside it.
#include "components/LedDisplay.h"
#include "support/Wait.h"

#include <QImage>
#include <QScreen>
#include <QTest>

#include <cmath>

class ScaledLedDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void looksAsUnscaled_data();
    void looksAsUnscaled();
};

void ScaledLedDisplayTest::looksAsUnscaled_data()
{
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<int>("step");
    QTest::newRow("standing text") << false << 0;
    QTest::newRow("text scrolled in from the right") << true << 40;
}

void ScaledLedDisplayTest::looksAsUnscaled()
{
    QFETCH(bool, scrolling);
    QFETCH(int, step);
    QWidget window;
    window.resize(432, 40);
    auto *display = new LedDisplay(&window);
    // The About window's display.
    display->setGeometry(7, 7, 418, 26);
    display->setText(QStringLiteral("ZERAN, V1.1"));
    display->setScrollDelay(1000000);
    display->setScrolling(scrolling);
    while (display->scrollStep() != step)
        display->advance();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs));
    const qreal ratio = window.devicePixelRatioF();
    QVERIFY(ratio > 1 && ratio == std::floor(ratio));
    const int scale = int(ratio);

    // As the display paints itself unscaled.
    QImage unscaled(display->size(), QImage::Format_RGB32);
    display->render(&unscaled);

    QImage shot;
    const QRect place(display->mapTo(&window, QPoint(0, 0)), display->size());
    const QImage expected = unscaled.scaled(unscaled.size() * scale);
    int differing = 0;
    QVERIFY(Wait::until(
        [&] {
            shot = window.screen()
                       ->grabWindow(window.winId(), place.x(), place.y(), place.width(),
                                    place.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
            if (shot.size() != expected.size())
                return false;
            differing = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    differing += shot.pixel(x, y) != expected.pixel(x, y);
            }
            // The rounded corners of the inner frame are drawn finer; nothing else differs.
            return differing <= 4 * 4 * scale * scale;
        },
        5000));
}

QTEST_MAIN(ScaledLedDisplayTest)
#include "ScaledLedDisplayTest.moc"
