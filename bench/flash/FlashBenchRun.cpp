// The course book's side of flash-bench: the program's main window, set up as the program sets
// it up, maximized, that shows one of the bench's documents the way a click does (the document
// pane's openDocument); or, with "write", the bench's lessons and movies (BenchCourse). A course
// of the bench's own would have its first lesson's renderer made ready after the window's first
// paint; the window's is made ready for the sample course's, so the bench makes it ready for
// its own first document before it clicks, as the program would.
//
//   zeran_flash_bench write FOLDER
//   zeran_flash_bench movie PAGE [WINDOW]
//                                    click to the movie's first frame, then the page at rest;
//                                    WINDOW is shown (the default), minimized (the main window
//                                    minimized once the movie has rested) or about (the About
//                                    window brought in front of it then, as "О программе" does)
//   zeran_flash_bench page PAGE       click to loaded, then the page at rest
//   zeran_flash_bench lessons COURSE  click to loaded: COURSE/lek/1.htm, then 2.htm to 6.htm
//
// It tells the script one line each on stdout:
//   first-frame <ms since navigation start> <ms since the click>, engine <its version>,
//   details <the page's report>, and once the movie has rested, activity <what the emulator
//   did each second>
//   loaded <ms>, or cold <ms> and warm <ms> (the median of the five after the first)
//   shown                            the document has been at rest; measure it now
// and then runs on until its stdin closes.
#include "about/Unit2.h"
#include "compare/BenchProbe.h"
#include "flash/BenchCourse.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "support/LoadWait.h"
#include "support/MainWindowParts.h"
#include "support/WebTestEnvironment.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int loadTimeoutMs = 60000;
// How long a movie or a page rests after it is shown before it is measured.
constexpr int restMs = 3000;

// Runs the window's event loop as the program's own does, for the time given or until the loop
// is told to quit. Qt's test waits sleep between their passes of the event loop, and every step
// of the engine's that goes through the window's thread (each request a page makes of the
// program, among them) would wait for them.
void runEvents(QEventLoop &loop, int ms)
{
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void rest(int ms)
{
    QEventLoop loop;
    runEvents(loop, ms);
}

// What a script in the page comes to, waited for on a running event loop; nothing when the page
// does not answer.
QString evaluate(QWebEnginePage *page, const QString &script)
{
    QEventLoop loop;
    const auto answer = std::make_shared<QString>();
    const QPointer<QEventLoop> waiting(&loop);
    page->runJavaScript(script, [answer, waiting](const QVariant &value) {
        *answer = value.toString();
        if (waiting)
            waiting->quit();
    });
    runEvents(loop, loadTimeoutMs);
    return *answer;
}

double epochMs()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

bool reportFirstFrame(DocumentPane *pane, const QString &page)
{
    QEventLoop loop;
    bool told = false;
    QObject::connect(pane, &QWebEngineView::titleChanged, &loop, [&](const QString &title) {
        if (title != BenchCourse::firstFrameTitle)
            return;
        told = true;
        loop.quit();
    });
    const double clicked = epochMs();
    pane->openDocument(page);
    runEvents(loop, loadTimeoutMs);
    if (!told)
        return false;
    const QByteArray report =
        evaluate(pane->page(), QStringLiteral("JSON.stringify(window.benchReport)")).toUtf8();
    const QJsonObject figures = QJsonDocument::fromJson(report).object();
    // The layer gives pages the old engine's user agent; the engine's own version is the
    // program's to tell.
    std::printf("first-frame %.1f %.1f\nengine Chrome/%s\ndetails %s\n",
                figures.value("firstFrame").toDouble(),
                figures.value("epochMs").toDouble() - clicked, qWebEngineChromiumVersion(),
                report.constData());
    std::fflush(stdout);
    return true;
}

// What the emulator did each second from one to three seconds after the first frame, once the
// page has counted it.
void reportActivity(QWebEnginePage *page)
{
    QString activity;
    for (int tries = 0; tries < 50 && activity.isEmpty(); ++tries) {
        activity = evaluate(page, QStringLiteral("window.benchActivity ? "
                                                 "JSON.stringify(window.benchActivity) : ''"));
        if (activity.isEmpty())
            rest(100);
    }
    std::printf("activity %s\n", qPrintable(activity));
    std::fflush(stdout);
}

// Puts the main window as the reader may leave it while the movie rests: minimized, or behind
// the About window.
void placeWindow(TForm1 &Form1, const QString &window)
{
    if (window == QLatin1String("minimized"))
        Form1.showMinimized();
    else if (window == QLatin1String("about"))
        Form1.N4Click();
    else
        return;
    // The window manager and the engine take their time to follow.
    rest(1000);
}

int show(const QString &mode, const QString &target, const QString &window)
{
    TForm1 Form1;
    const MainWindowParts parts(Form1);
    BenchProbe probe;
    probe.watchFirstPaint(&Form1);
    Form1.showMaximized();
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    if (!probe.waitForFirstPaint())
        return 1;
    // Whatever the window started loading has ended, the renderer for the bench's document is
    // ready, and the user reaches for the mouse.
    if (!QTest::qWaitFor([&] { return !parts.Wb->page()->isLoading(); }, loadTimeoutMs))
        return 1;
    rest(1000);
    const QString first =
        mode == QLatin1String("lessons") ? target + QStringLiteral("/lek/1.htm") : target;
    if (!LoadWait::after(
            parts.Wb, [&] { parts.Wb->prepareFor(first); }, loadTimeoutMs))
        return 1;
    rest(1000);

    if (mode == QLatin1String("movie")) {
        if (!reportFirstFrame(parts.Wb, target))
            return 1;
    } else if (mode == QLatin1String("page")) {
        BenchProbe::report("loaded",
                           BenchProbe::msToLoad(parts.Wb, [&] { parts.Wb->openDocument(target); }));
    } else {
        BenchProbe::report("cold",
                           BenchProbe::msToLoad(parts.Wb, [&] { parts.Wb->openDocument(first); }));
        QList<double> warm;
        for (int number = 2; number <= 6; ++number) {
            warm << BenchProbe::msToLoad(parts.Wb, [&] {
                parts.Wb->openDocument(target + QStringLiteral("/lek/%1.htm").arg(number));
            });
        }
        BenchProbe::report("warm", BenchProbe::median(warm));
    }
    // The lessons rest as long as the bare engine's do (BareEngine.cpp).
    rest(mode == QLatin1String("lessons") ? 1000 : restMs);
    if (mode == QLatin1String("movie")) {
        reportActivity(parts.Wb->page());
        placeWindow(Form1, window);
    }
    BenchProbe::reportShown();
    return BenchProbe::runUntilStdinCloses();
}

} // namespace

int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString target = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString window = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("shown");
    const QStringList modes = {QStringLiteral("write"), QStringLiteral("movie"),
                               QStringLiteral("page"), QStringLiteral("lessons")};
    const QStringList windows = {QStringLiteral("shown"), QStringLiteral("minimized"),
                                 QStringLiteral("about")};
    if (!modes.contains(mode) || target.isEmpty() || !windows.contains(window)) {
        std::fprintf(stderr, "usage: zeran_flash_bench write|movie|page|lessons PATH "
                             "[shown|minimized|about]\n");
        return 2;
    }
    if (mode == QLatin1String("write")) {
        const QCoreApplication application(argc, argv);
        return BenchCourse::write(target) ? 0 : 1;
    }
    WebTestEnvironment::beforeApplication();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();
    return show(mode, target, window);
}
