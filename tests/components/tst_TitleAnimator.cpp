#include "components/TitleAnimator.h"
#include "support/WebTestEnvironment.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// The window's name as the window manager reads it.
QByteArray nativeName(const QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const char atomName[] = "_NET_WM_NAME";
    auto *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, sizeof atomName - 1, atomName), nullptr);
    auto *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, false, xcb_window_t(window.winId()),
                                                atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr);
    const QByteArray name(static_cast<const char *>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    free(reply);
    free(atom);
    return name;
}

} // namespace

class TestTitleAnimator : public QObject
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

void TestTitleAnimator::init()
{
    window = new QWidget;
    window->setWindowTitle(QStringLiteral("Зе"));
    animator = new TitleAnimator(window);
    // Steps are driven by the test alone.
    animator->setDelay(1000000);
    animator->setTitle(title);
    animator->setEnabled(true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestTitleAnimator::cleanup()
{
    delete window;
}

void TestTitleAnimator::captionFollowsTheCycle()
{
    const QStringList expected{"З",   "Зе", "Зер", "Зера", "Зеран", "Зеран", "Зера",
                               "Зер", "Зе", "З",   "",     "",      "З"};
    for (const QString &caption : expected) {
        animator->step();
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(QString::fromUtf8(nativeName(*window)), caption);
    }
}

void TestTitleAnimator::emptyCaptionIsEmptyOnScreen()
{
    for (int i = 0; i < 2 * title.size() + 1; ++i)
        animator->step();
    QCOMPARE(window->windowTitle(), QString());
    QCOMPARE(nativeName(*window), QByteArray());
    animator->step();
    QCOMPARE(nativeName(*window), QByteArray());
}

void TestTitleAnimator::emptyCaptionStaysEmptyWhenTheWindowIsShownAgain()
{
    for (int i = 0; i < 2 * title.size() + 1; ++i)
        animator->step();
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(nativeName(*window), QByteArray());
}

ZERAN_WEB_TEST_MAIN(TestTitleAnimator)
#include "tst_TitleAnimator.moc"
