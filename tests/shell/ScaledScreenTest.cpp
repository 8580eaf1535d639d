// The program on a scaled laptop screen: the suite runs this test at 1.25 times on 1366 x 768
// pixels, whose work area is smaller than the main window's design. The window opens and is
// restored within the work area, its title bar and its clock in reach, and keeps that size when
// its border is dragged; the About window opens within it too, and the trees draw their images
// from the size the screen needs.
#include "about/Unit2.h"
#include "components/ClockBar.h"
#include "navigation/CourseTree.h"
#include "shell/WindowSizeGuard.h"
#include "shell/main.h"
#include "support/MainWindowParts.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <cmath>
#include <memory>

class ScaledScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenIsScaledAndSmall();
    void opensWithinTheWorkArea();
    void restoresWithinTheWorkArea();
    void aboutWindowOpensWithinTheWorkArea();
    void treeImagesAreDrawnAtTheScreensSize();

private:
    static QRect workArea();
    // The window with its frame lies within the work area, once the window manager has placed
    // it and the size guard has settled.
    static bool withinWorkArea(QWidget *shown);
    void checkParts();

    TForm1 *window = nullptr;
    std::unique_ptr<MainWindowParts> parts;
};

void ScaledScreenTest::init()
{
    window = new TForm1;
    parts = std::make_unique<MainWindowParts>(*window);
}

void ScaledScreenTest::cleanup()
{
    parts.reset();
    delete window;
    window = nullptr;
}

QRect ScaledScreenTest::workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool ScaledScreenTest::withinWorkArea(QWidget *shown)
{
    return Wait::until(
        [shown] {
            const QMargins frame = shown->windowHandle()->frameMargins();
            return !frame.isNull() && workArea().contains(shown->frameGeometry());
        },
        5000);
}

// The window's parts the reader reaches for lie on the screen: the menu, the tabs, the clock.
void ScaledScreenTest::checkParts()
{
    for (QWidget *part : std::initializer_list<QWidget *>{
             parts->MainMenu1, parts->PageControl1->tabBar(), parts->JvClock1}) {
        const QRect onScreen(part->mapToGlobal(QPoint(0, 0)), part->size());
        QVERIFY2(workArea().contains(onScreen), part->metaObject()->className());
    }
}

// Without the scale the test would show nothing: the design does not fit this work area.
void ScaledScreenTest::screenIsScaledAndSmall()
{
    QVERIFY(QGuiApplication::primaryScreen()->devicePixelRatio() > 1);
    QVERIFY(workArea().height() < TForm1::clientSizeAtCreation.height());
}

void ScaledScreenTest::opensWithinTheWorkArea()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QVERIFY2(withinWorkArea(window), qPrintable(QString("%1,%2 %3x%4")
                                                    .arg(window->frameGeometry().x())
                                                    .arg(window->frameGeometry().y())
                                                    .arg(window->frameGeometry().width())
                                                    .arg(window->frameGeometry().height())));
    checkParts();
}

void ScaledScreenTest::restoresWithinTheWorkArea()
{
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([this] { return window->isMaximized(); }, 5000));
    QTest::qWait(2 * WindowSizeGuard::settleMs);

    window->showNormal();
    QVERIFY(Wait::until([this] { return !window->isMaximized(); }, 5000));
    QVERIFY(withinWorkArea(window));
    checkParts();
    // The window manager may still adjust the frame, and the guard the size to it.
    QTest::qWait(3 * WindowSizeGuard::settleMs);
    QVERIFY(withinWorkArea(window));
    const QSize normal = window->size();

    // A drag of the border is taken back to the size that fits.
    window->windowHandle()->resize(1200, 800);
    QVERIFY(Wait::until([this] { return window->width() == 1200; }, 5000));
    QVERIFY(Wait::until([&] { return window->size() == normal; }, 5000));
    QVERIFY(withinWorkArea(window));

    window->showMaximized();
    QVERIFY(Wait::until([this] { return window->isMaximized(); }, 5000));
    QVERIFY(Wait::until([this] { return window->width() == workArea().width(); }, 5000));
}

void ScaledScreenTest::aboutWindowOpensWithinTheWorkArea()
{
    TForm2 about;
    window->setAboutWindow(&about);
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    parts->N4->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about, Wait::windowTimeoutMs));
    QVERIFY(withinWorkArea(&about));
    window->setAboutWindow(nullptr);
}

// Each image of the tree is on the screen as its own file of the screen's size has it (20
// pixels at 1.25 times), not a 16 pixel image enlarged.
void ScaledScreenTest::treeImagesAreDrawnAtTheScreensSize()
{
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QTest::qWait(2 * WindowSizeGuard::settleMs);
    CourseTree *tree = parts->TreeView1;
    const qreal ratio = tree->devicePixelRatioF();
    const int pixels = int(std::lround(16 * ratio));
    for (int row : {2, 5}) {
        const QRect item = tree->visualItemRect(tree->topLevelItem(row));
        const QPoint topLeft = tree->viewport()->mapTo(window, item.topLeft());
        const QImage shot =
            window->screen()
                ->grabWindow(window->winId(), topLeft.x(), topLeft.y(), item.width(), item.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage source(
            QStringLiteral(":/tree/%1/%2.png").arg(pixels).arg(2 * row, 2, 10, QLatin1Char('0')));
        QVERIFY(!source.isNull());
        // On the tree's ground, as the screen shows it.
        QImage expected(pixels, pixels, QImage::Format_RGB32);
        expected.fill(tree->palette().color(QPalette::Base));
        QPainter(&expected).drawImage(0, 0, source);
        bool found = false;
        for (int y = 0; !found && y + pixels <= shot.height(); ++y) {
            for (int x = 0; !found && x + pixels <= shot.width(); ++x)
                found = shot.copy(x, y, pixels, pixels) == expected;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

ZERAN_WEB_TEST_MAIN(ScaledScreenTest)
#include "ScaledScreenTest.moc"
