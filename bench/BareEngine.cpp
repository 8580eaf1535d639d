// The bare engine the course book is measured against: one QWebEngineView on an off-the-record
// profile, maximized, that loads the same lessons when asked and does nothing else. With
// "warm-up" it first loads an empty page, as the course book's document pane does.
//
//   zeran_bare_engine COURSE_FOLDER [warm-up]
#include "compare/BenchProbe.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace {
QUrl lesson(const QString &folder, int number)
{
    return QUrl::fromLocalFile(QStringLiteral("%1/lek/%2.htm").arg(folder).arg(number));
}
} // namespace

int main(int argc, char *argv[])
{
    // Chromium refuses to run its sandbox as root; only then is it switched off, as the course
    // book's own bench driver does.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString folder = arguments.value(1);
    const bool warmUp = arguments.value(2) == QLatin1String("warm-up");

    QWebEngineProfile profile;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    if (warmUp)
        view.setHtml(QString());
    BenchProbe probe;
    probe.watchFirstPaint(&view);
    if (warmUp) {
        view.showMaximized();
    } else {
        // Qt 6.4 never maps a view shown maximized before its renderer has started; without
        // the warm-up the view is shown over the whole work area instead.
        view.setGeometry(view.screen()->availableGeometry());
        view.show();
    }
    if (!probe.waitForFirstPaint())
        return 1;

    // Whatever the window started loading has ended, and the user reaches for the mouse.
    if (!QTest::qWaitFor([&] { return !view.page()->isLoading(); }, 60000))
        return 1;
    QTest::qWait(1000);
    BenchProbe::report("cold", BenchProbe::msToLoad(&view, [&] { view.load(lesson(folder, 1)); }));
    QList<double> warm;
    for (int number = 2; number <= 6; ++number)
        warm << BenchProbe::msToLoad(&view, [&] { view.load(lesson(folder, number)); });
    BenchProbe::report("warm", BenchProbe::median(warm));
    QTest::qWait(1000);
    BenchProbe::reportShown();
    return BenchProbe::runUntilStdinCloses();
}
