// What the old-engine layer costs a page: the rewriting of a lesson as the program serves it,
// and click-to-loaded in the document pane for the same lesson as an old-engine page (served and
// rewritten by the program, with the layer's script run before its own) and as a modern page
// (shown from disk as it lies). The lesson is made here, as Word saved lessons of that time:
// about 60 KB in windows-1251, style sheets, conditional comments and a script. Prints figures
// only.
//
//   zeran_old_engine_bench
#include "WordLesson.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/oldengine/OldEnginePage.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int rewriteRounds = 500;
constexpr int loadRounds = 9;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void reportRewriting(const QByteArray &lesson)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype written = 0;
    for (int round = 0; round < rewriteRounds; ++round)
        written += OldEnginePage::rewrite(lesson).size();
    const double perPageUs = double(timer.nsecsElapsed()) / 1000.0 / rewriteRounds;
    std::printf("rewriting a %lld KB lesson: %.0f us a page (%.0f MB/s; %lld bytes out)\n",
                static_cast<long long>(lesson.size() / 1024), perPageUs,
                double(lesson.size()) / perPageUs, static_cast<long long>(written / rewriteRounds));
}

double msToOpen(PaneFixture &fixture, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    if (!fixture.open(path))
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    QApplication application(argc, argv);
    const QByteArray lesson = WordLesson::page();
    reportRewriting(lesson);

    // Two copies of each, so that every click loads another page, as a reader's clicks do; each
    // kind is measured on its own origin, as a course's lessons all share one.
    QTemporaryDir course;
    QDir(course.path()).mkpath(QStringLiteral("lek"));
    const QString old[] = {course.filePath(QStringLiteral("lek/old1.htm")),
                           course.filePath(QStringLiteral("lek/old2.htm"))};
    const QString modern[] = {course.filePath(QStringLiteral("lek/modern1.htm")),
                              course.filePath(QStringLiteral("lek/modern2.htm"))};
    for (int copy = 0; copy < 2; ++copy) {
        if (!TestFile::write(old[copy], lesson) ||
            !TestFile::write(modern[copy], "<!DOCTYPE html>\r\n" + lesson))
            return 1;
    }
    PaneFixture fixture(course.path());
    const auto medianToOpen = [&](const QString(&pages)[2]) {
        fixture.pane()->prepareFor(pages[0]);
        msToOpen(fixture, pages[1]);
        QList<double> times;
        for (int round = 0; round < loadRounds; ++round)
            times << msToOpen(fixture, pages[round % 2]);
        return median(times);
    };
    const double oldMs = medianToOpen(old);
    const double modernMs = medianToOpen(modern);
    std::printf("click to loaded, median of %d: old-engine page %.1f ms, the same page modern "
                "%.1f ms\n",
                loadRounds, oldMs, modernMs);
    return 0;
}
