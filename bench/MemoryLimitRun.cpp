// What a lesson that allocates without end costs before the document pane stops it: the pane,
// set up as the program sets it up with its own memory limit, opens such a lesson from a course
// folder of its own, and the memory of all the program's processes (the program and the web
// engine's helper processes, as PSS) is sampled until the pane shows its message; then the next
// lesson is opened. Prints the limit, the peaks, the time to the stop and to the next lesson.
//
//   bench/memory-limit [BUILD_DIR]
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/guards/RendererMemoryGuard.h"
#include "support/PageProbe.h"
#include "support/ProcessTreeMemory.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineProfile>

#include <cstdio>

namespace {

constexpr int sampleMs = 50;
constexpr int pageAnswerMs = 5000;

} // namespace

int main(int, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();
    QTemporaryDir course;
    QFile eats(QStringLiteral(ZERAN_TEST_DATA "/hostile-course/lek/eats.htm"));
    if (!course.isValid() || !eats.open(QIODevice::ReadOnly) ||
        !TestFile::write(course.filePath(QStringLiteral("eats.htm")), eats.readAll()) ||
        !TestFile::write(course.filePath(QStringLiteral("plain.htm")), "<p>Next lesson</p>"))
        return 1;

    QWebEngineProfile profile;
    DocumentPane pane(&profile, course.path());
    pane.resize(1000, 700);
    pane.show();
    const qint64 program = QCoreApplication::applicationPid();
    Wait::until([&] { return !pane.page()->isLoading(); }, 20000);
    const qint64 restKiB = ProcessTreeMemory::pssKiB(program);

    qint64 peakKiB = 0;
    qint64 peakRendererKiB = 0;
    QElapsedTimer clock;
    clock.start();
    pane.openDocument(course.filePath(QStringLiteral("eats.htm")));
    const bool stopped = Wait::until(
        [&] {
            peakKiB = std::max(peakKiB, ProcessTreeMemory::pssKiB(program));
            peakRendererKiB = std::max(
                peakRendererKiB, RendererMemoryGuard::residentKiB(pane.page()->renderProcessPid()));
            QTest::qWait(sampleMs);
            return PageProbe::text(pane.page(), pageAnswerMs)
                .contains(QStringLiteral("Документ остановлен"));
        },
        120000);
    const double stopSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    pane.openDocument(course.filePath(QStringLiteral("plain.htm")));
    const bool next = Wait::until(
        [&] {
            return PageProbe::text(pane.page(), pageAnswerMs)
                .contains(QStringLiteral("Next lesson"));
        },
        20000);
    const double nextMs = clock.nsecsElapsed() / 1e6;
    QTest::qWait(1000);
    const qint64 afterKiB = ProcessTreeMemory::pssKiB(program);

    const auto mib = [](qint64 kib) {
        return kib / 1024.0;
    };
    std::printf("limit of the document renderer (RSS): %.0f MiB\n",
                mib(pane.memoryGuard()->limitKiB()));
    std::printf("all processes (PSS) at rest: %.0f MiB\n", mib(restKiB));
    std::printf("stopped: %s after %.1f s\n", stopped ? "yes" : "NO", stopSeconds);
    std::printf("peak of the document renderer (RSS): %.0f MiB\n", mib(peakRendererKiB));
    std::printf("peak of all processes (PSS): %.0f MiB\n", mib(peakKiB));
    std::printf("next lesson shown: %s after %.0f ms\n", next ? "yes" : "NO", nextMs);
    std::printf("all processes (PSS) after: %.0f MiB\n", mib(afterKiB));
    return stopped && next ? 0 : 1;
}
