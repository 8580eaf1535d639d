// What the old-engine layer costs a page: the rewriting of a lesson as the program serves it,
// and click-to-loaded in the document pane for the same lesson as an old-engine page (served and
// rewritten by the program, with the layer's script run before its own) and as a modern page
// (shown from disk as it lies), with the page's own work within it, as the page's navigation
// timing tells it: parsing (which waits for the layer's script), and what runs when the page is
// parsed and when it is loaded (where the layer brings the old markup to life). The lesson is
// made here, as Word saved lessons of that time: about 60 KB in windows-1251, style sheets,
// conditional comments and a script. Prints figures only.
//
//   zeran_old_engine_bench
#include "WordLesson.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/compat/OldEnginePage.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int rewriteRounds = 500;
constexpr int loadRounds = 25;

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

// The page's own work in milliseconds, from its navigation timing: parsing, then what runs when
// it is parsed and when it is loaded.
struct PageWork
{
    double parsing = 0;
    double whenParsed = 0;
    double whenLoaded = 0;

    double total() const { return parsing + whenParsed + whenLoaded; }
};

PageWork workOf(PaneFixture &fixture)
{
    QVariantList times;
    Wait::until(
        [&] {
            times =
                PageProbe::evaluate(
                    fixture.page(),
                    QStringLiteral("(t => t.loadEventEnd > 0 ? [t.domInteractive - t.responseEnd,"
                                   " t.domContentLoadedEventEnd - t.domContentLoadedEventStart,"
                                   " t.loadEventEnd - t.loadEventStart] : null)"
                                   "(performance.getEntriesByType('navigation')[0])"))
                    .toList();
            return times.size() == 3;
        },
        10000);
    if (times.size() != 3)
        return {-1, -1, -1};
    return {times[0].toDouble(), times[1].toDouble(), times[2].toDouble()};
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
    struct Figures
    {
        double openMs;
        PageWork work;
    };
    const auto medianToOpen = [&](const QString(&pages)[2]) {
        fixture.pane()->prepareFor(pages[0]);
        msToOpen(fixture, pages[1]);
        QList<double> times, parsing, whenParsed, whenLoaded;
        for (int round = 0; round < loadRounds; ++round) {
            times << msToOpen(fixture, pages[round % 2]);
            const PageWork work = workOf(fixture);
            parsing << work.parsing;
            whenParsed << work.whenParsed;
            whenLoaded << work.whenLoaded;
        }
        return Figures{median(times), {median(parsing), median(whenParsed), median(whenLoaded)}};
    };
    const Figures oldPage = medianToOpen(old);
    const Figures modernPage = medianToOpen(modern);
    std::printf("click to loaded, median of %d: old-engine page %.1f ms, the same page modern "
                "%.1f ms\n",
                loadRounds, oldPage.openMs, modernPage.openMs);
    std::printf("the page's own work (parsing + when parsed + when loaded), medians: old-engine "
                "page %.2f + %.2f + %.2f ms, modern %.2f + %.2f + %.2f ms; the layer's share "
                "%.2f ms a page\n",
                oldPage.work.parsing, oldPage.work.whenParsed, oldPage.work.whenLoaded,
                modernPage.work.parsing, modernPage.work.whenParsed, modernPage.work.whenLoaded,
                oldPage.work.total() - modernPage.work.total());
    return 0;
}
