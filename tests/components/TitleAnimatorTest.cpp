#include "components/TitleAnimator.h"
#include "components/WindowCaption.h"
#include "support/Wait.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

// The window's name as the window manager reads it, without the characters that take no
// room on screen.
QString nameOnScreen(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not answer>");
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0)
        return QStringLiteral("<no name: %1>").arg(line);
    QString name = line.mid(open + 1, line.lastIndexOf(QLatin1Char('"')) - open - 1);
    return name.remove(QChar(0x200B));
}

} // namespace

class TitleAnimatorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captionFollowsTheCycle();
    void emptyCaptionIsEmptyOnScreen();
    void emptyCaptionStaysEmptyWhenTheWindowIsShownAgain();

private:
    QWidget *window = nullptr;
    TitleAnimator *animator = nullptr;
    const QString title = QStringLiteral("Зеран");
};

void TitleAnimatorTest::init()
{
    window = new QWidget;
    window->setWindowTitle(QStringLiteral("Зе"));
    animator = new TitleAnimator(window);
    // Steps are driven by the test alone.
    animator->setDelay(1000000);
    animator->setTitle(title);
    animator->setEnabled(true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
}

void TitleAnimatorTest::cleanup()
{
    delete window;
}

void TitleAnimatorTest::captionFollowsTheCycle()
{
    const QStringList expected{"З",   "Зе", "Зер", "Зера", "Зеран", "Зеран", "Зера",
                               "Зер", "Зе", "З",   "",     "",      "З"};
    for (const QString &caption : expected) {
        animator->step();
        QCOMPARE(WindowCaption::of(window), caption);
        QTRY_COMPARE(nameOnScreen(*window), caption);
    }
}

void TitleAnimatorTest::emptyCaptionIsEmptyOnScreen()
{
    for (int i = 0; i < 2 * title.size() + 1; ++i)
        animator->step();
    QCOMPARE(WindowCaption::of(window), QString());
    QTRY_COMPARE(nameOnScreen(*window), QString());
    animator->step();
    QTRY_COMPARE(nameOnScreen(*window), QString());
}

void TitleAnimatorTest::emptyCaptionStaysEmptyWhenTheWindowIsShownAgain()
{
    for (int i = 0; i < 2 * title.size() + 1; ++i)
        animator->step();
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, Wait::windowTimeoutMs));
    QTRY_COMPARE(nameOnScreen(*window), QString());
}

QTEST_MAIN(TitleAnimatorTest)
#include "TitleAnimatorTest.moc"
