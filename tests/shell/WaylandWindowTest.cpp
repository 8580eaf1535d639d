// The program on a Wayland desktop without X11 (a headless Weston, tests/with-wayland.sh): it
// runs there natively, and the About window comes to the front over the main window even after
// the main window took the top, a document's dialogs stay within the document pane, and a
// lesson's Flash movie plays on the screen. What the compositor shows is read from its
// screenshots. Where no window system can start, the program
// ends with a message of its own.
#include "about/Unit2.h"
#include "navigation/CourseTree.h"
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "shell/main.h"
#include "support/MainWindowParts.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/SwfWriter.h"
#include "support/TestFile.h"
#include "support/TreeClicks.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

class WaylandWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void runsNativelyWhereOnlyWaylandIsThere();
    void aboutWindowComesToFrontOverMainWindow();
    void documentDialogsStayWithinThePane();
    void lessonsMoviePlaysOnTheScreen();
    void endsWithMessageWhereNoWindowSystemStarts_data();
    void endsWithMessageWhereNoWindowSystemStarts();

private:
    static QImage screenshot();
    static bool aboutWindowOnScreen();
    static int pixelsOnScreen(QRgb colour);
};

// The whole output as the compositor composed it last.
QImage WaylandWindowTest::screenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first()));
}

int WaylandWindowTest::pixelsOnScreen(QRgb colour)
{
    const QImage shot = screenshot().convertToFormat(QImage::Format_RGB32);
    int seen = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        seen += int(std::count(line, line + shot.width(), colour));
    }
    return seen;
}

// The About window's LED display has a teal ground that nothing else on the screen has; it is
// seen when a good part of it is.
bool WaylandWindowTest::aboutWindowOnScreen()
{
    return pixelsOnScreen(qRgb(0x00, 0x80, 0x80)) > 2000;
}

void WaylandWindowTest::runsNativelyWhereOnlyWaylandIsThere()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(qEnvironmentVariableIsEmpty("DISPLAY"));
    // The request for X11 first is the program's own and goes to nobody it starts.
    QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

void WaylandWindowTest::aboutWindowComesToFrontOverMainWindow()
{
    TForm1 window;
    TForm2 about;
    window.setAboutWindow(&about);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([&] { return window.isMaximized(); }, 10000));

    const MainWindowParts parts(window);
    // What the window starts loading once it is on the screen has ended, as it has before a user
    // reaches for the mouse.
    QVERIFY(Wait::until([&] { return !parts.Wb->page()->isLoading(); }, 20000));
    QSignalSpy loaded(parts.Wb, &QWebEngineView::loadFinished);
    TreeClicks::row(parts.TreeView1, 0);
    QVERIFY(Wait::until([&] { return !loaded.isEmpty(); }, 20000));
    const QString text = PageProbe::text(parts.Wb->page());
    QVERIFY2(text.startsWith(QStringLiteral("Урок 1.")), qPrintable(text));
    QVERIFY(!aboutWindowOnScreen());

    parts.N4->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about, Wait::windowTimeoutMs));
    QCOMPARE(about.windowHandle()->transientParent(), window.windowHandle());
    QVERIFY(Wait::until(aboutWindowOnScreen, 10000));

    // A window shown anew takes the top: the main window now lies over the About window.
    window.hide();
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([] { return !aboutWindowOnScreen(); }, 10000));

    parts.N4->trigger();
    QVERIFY(Wait::until(aboutWindowOnScreen, 10000));
    QVERIFY(window.isVisible());

    // "Выход" ends the run with exit code 0 while the About window is shown.
    QTimer::singleShot(0, parts.N1, &QAction::trigger);
    QCOMPARE(QCoreApplication::exec(), 0);
}

// A document that opens screen-sized dialogs in a loop: on Wayland too each dialog is no larger
// than the document pane, Escape closes it, and after a few the next document comes: the loop
// does not hold it.
void WaylandWindowTest::documentDialogsStayWithinThePane()
{
    QTemporaryDir course;
    QVERIFY(QDir().mkpath(course.filePath(QStringLiteral("lek"))));
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/lek/dialog-loop.htm"),
                        course.filePath(QStringLiteral("lek/1.htm"))));
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/lek/plain.htm"),
                        course.filePath(QStringLiteral("lek/2.htm"))));
    const PaneFixture fixture(course.path());
    DocumentPane *pane = fixture.pane();
    QVERIFY(fixture.open(course.filePath(QStringLiteral("lek/1.htm"))));
    int dialogs = 0;
    while (Wait::until([pane] { return pane->modalDialog() && pane->modalDialog()->isVisible(); },
                       3000)) {
        QPointer<ModalDocumentDialog> dialog = pane->modalDialog();
        QVERIFY(++dialogs <= DocumentPage::dialogsAllowed);
        QVERIFY(dialog->width() <= pane->width() && dialog->height() <= pane->height());
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog.data(),
                        Qt::Key_Escape);
        QVERIFY(Wait::until([&dialog] { return !dialog || !dialog->isVisible(); }, 3000));
    }
    QVERIFY(dialogs > 0);
    pane->openDocument(course.filePath(QStringLiteral("lek/2.htm")));
    QVERIFY(Wait::until(
        [&] { return PageProbe::text(fixture.page(), 1000).contains(QStringLiteral("Обычный")); },
        20000));
}

// A movie of one colour, 200 x 150, in a lesson: the emulator draws it where the compositor shows
// the pane, and the next lesson takes its place.
void WaylandWindowTest::lessonsMoviePlaysOnTheScreen()
{
    QTemporaryDir course;
    QVERIFY(QDir().mkpath(course.filePath(QStringLiteral("lek"))));
    const QRgb green = qRgb(0x20, 0xc0, 0x40);
    SwfWriter movie(200, 150);
    movie.place(1, movie.rectangle(QColor(green)));
    QVERIFY(TestFile::write(course.filePath(QStringLiteral("lek/green.swf")),
                            movie.showFrame().movie()));
    QVERIFY(TestFile::write(course.filePath(QStringLiteral("lek/1.htm")),
                            "<html><body><embed src=\"green.swf\" width=\"200\" "
                            "height=\"150\"></body></html>"));
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/lek/plain.htm"),
                        course.filePath(QStringLiteral("lek/2.htm"))));
    const PaneFixture fixture(course.path());
    QVERIFY(fixture.open(course.filePath(QStringLiteral("lek/1.htm"))));
    const int movieArea = 200 * 150;
    QVERIFY2(Wait::until([&] { return pixelsOnScreen(green) > movieArea * 9 / 10; }, 30000),
             "the movie is not on the screen");
    QVERIFY(fixture.open(course.filePath(QStringLiteral("lek/2.htm"))));
    QVERIFY(Wait::until([&] { return pixelsOnScreen(green) == 0; }, 10000));
}

void WaylandWindowTest::endsWithMessageWhereNoWindowSystemStarts_data()
{
    QTest::addColumn<QString>("waylandDisplay");
    QTest::newRow("no display at all") << QString();
    QTest::newRow("a Wayland display that is not there") << QStringLiteral("wayland-gone");
}

void WaylandWindowTest::endsWithMessageWhereNoWindowSystemStarts()
{
    QFETCH(QString, waylandDisplay);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeran"), {});
    QVERIFY(program.waitForFinished(20000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(errors.contains(QStringLiteral("zeran: no window can open here")), qPrintable(errors));
}

ZERAN_WEB_TEST_MAIN(WaylandWindowTest)
#include "WaylandWindowTest.moc"
