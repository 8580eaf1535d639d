#include "compare/BenchProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int loadTimeoutMs = 60000;
}

void BenchProbe::watchFirstPaint(QWidget *window)
{
    m_window = window;
    qApp->installEventFilter(this);
}

bool BenchProbe::waitForFirstPaint()
{
    return QTest::qWaitFor([this] { return m_painted; }, loadTimeoutMs);
}

bool BenchProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Qt paints a widget window while it handles the window's expose; a bare view that has no
    // page yet may get no paint event of its own. The time is taken right after either.
    const bool exposed = event->type() == QEvent::Expose && watched->isWindowType() &&
                         static_cast<QWindow *>(watched) == m_window->windowHandle();
    const bool painted = event->type() == QEvent::Paint && watched->isWidgetType() &&
                         static_cast<QWidget *>(watched)->window() == m_window;
    if (!exposed && !painted)
        return false;
    qApp->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        std::printf("painted %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()));
        std::fflush(stdout);
        m_painted = true;
    });
    return false;
}

double BenchProbe::msToLoad(QWebEngineView *view, const std::function<void()> &action)
{
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QElapsedTimer clock;
    clock.start();
    action();
    if (!loaded.wait(loadTimeoutMs))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

double BenchProbe::median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BenchProbe::report(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

void BenchProbe::reportShown()
{
    std::printf("shown\n");
    std::fflush(stdout);
}

int BenchProbe::runUntilStdinCloses()
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QApplication::exec();
}
