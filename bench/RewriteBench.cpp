// How long the rewriting of an old-engine page takes for a megabyte, for pages of several shapes
// made here: a lesson as Word saved them, and pages full of what never closes (data islands,
// conditional comments, style sheets, quoted style attributes, tags), and a style sheet of
// expressions, behaviours and filters that never close. Each shape is measured at every size
// given (in KB; by default 4 MB and 50 MB): a rewriting that is linear in its page takes as long
// for a megabyte at every size. Prints figures only.
//
//   zeran_rewrite_bench [KB...]
#include "WordLesson.h"
#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/OldStyleSheet.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Rounds of a measurement run until this much time has passed, so that small pages are timed
// over many rounds and large ones once.
constexpr qint64 leastNanoseconds = 200'000'000;

struct Shape
{
    const char *name;
    QByteArray unit;
    std::function<qsizetype(const QByteArray &)> rewrite;
};

qsizetype rewritePage(const QByteArray &page)
{
    return OldEnginePage::rewrite(page).size();
}

qsizetype rewriteSheet(const QByteArray &sheet)
{
    return OldStyleSheet::rewrite(QString::fromLatin1(sheet)).size();
}

// The unit repeated to size bytes; the page starts as an old page of that time starts.
QByteArray pageOf(const QByteArray &unit, qsizetype size)
{
    const QByteArray head = "<html><head><title>x</title></head><body>\r\n";
    return head + unit.repeated((size - head.size()) / unit.size() + 1);
}

void measure(const Shape &shape, qsizetype size)
{
    const QByteArray page = pageOf(shape.unit, size);
    QElapsedTimer timer;
    timer.start();
    int rounds = 0;
    qsizetype written = 0;
    do {
        written = shape.rewrite(page);
        ++rounds;
    } while (timer.nsecsElapsed() < leastNanoseconds);
    const double seconds = double(timer.nsecsElapsed()) / 1e9 / rounds;
    const double megabytes = double(page.size()) / (1024 * 1024);
    std::printf("%-44s %9.2f MB %10.1f ms/MB %9.1f MB/s %12lld bytes out\n", shape.name, megabytes,
                seconds * 1000 / megabytes, megabytes / seconds, static_cast<long long>(written));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QList<qsizetype> sizes;
    for (int arg = 1; arg < argc; ++arg)
        sizes << qsizetype(std::atoll(argv[arg])) * 1024;
    if (sizes.isEmpty())
        sizes = {4 * 1024 * 1024, 50 * 1024 * 1024};
    const Shape shapes[] = {
        {"page: Word lessons", WordLesson::page(), rewritePage},
        {"page: data islands that never close", "<xml id=q><quiz><p>1</p>\r\n", rewritePage},
        {"page: conditional comments never closed", "<!--[if IE]><p>ie</p>\r\n", rewritePage},
        {"page: comments closed in the other form", "<!--[if IE]><p>ie</p><![endif]>\r\n",
         rewritePage},
        {"page: style sheets that never close", "<style>.a{filter:alpha(opacity=50)}\r\n",
         rewritePage},
        {"page: style attributes never closed", "<p style=\"filter:alpha(opacity=50)>t\r\n",
         rewritePage},
        {"page: tags that never end", "<a filter style=x ", rewritePage},
        {"sheet: expressions, behaviours, alphas open",
         "p{width:expression(f(x);behavior:url(a.htc;filter:alpha(x\r\n", rewriteSheet},
    };
    std::printf("%-44s %12s %16s %14s\n", "shape", "size", "rewriting", "throughput");
    for (const qsizetype size : sizes) {
        for (const Shape &shape : shapes)
            measure(shape, size);
    }
    return 0;
}
