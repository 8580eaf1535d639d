// How long the rewriting of an old-engine page takes for a megabyte, for pages of several shapes
// made here: a lesson as Word saved them, and pages full of what never closes (data islands,
// conditional comments, style sheets, quoted style attributes, tags), and a style sheet of
// expressions, behaviours and filters that never close. Each shape is measured at every size
// given (in KB; by default 4 MB and 50 MB): a rewriting that is linear in its page takes as long
// for a megabyte at every size. Prints figures only.
//
//   zeran_rewrite_bench [KB...]
#include "navigation/pane/oldengine/OldEnginePage.h"
#include "navigation/pane/oldengine/OldStyleSheet.h"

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

QByteArray wordLesson()
{
    QByteArray page =
        "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:"
        "office:office\">\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; "
        "charset=windows-1251\">\r\n<title>\xd3\xf0\xee\xea</title>\r\n"
        "<!--[if gte mso 9]><xml><o:DocumentProperties><o:Author>A</o:Author>"
        "</o:DocumentProperties></xml><![endif]-->\r\n"
        "<style>\r\np.MsoNormal { margin:0cm; font-size:12.0pt; font-family:\"Times New Roman\" }"
        "\r\n.fade { filter:alpha(opacity=60) }\r\n</style>\r\n"
        "<!--[if IE]><script>window.oldEngine = true;</script><![endif]-->\r\n"
        "<xml id=quiz><quiz><q n=\"1\">\xc2\xee\xef\xf0\xee\xf1</q></quiz></xml>\r\n"
        "</head>\r\n<body lang=RU>\r\n";
    const QByteArray sentence = "\xc7\xe5\xf0\xe0\xed\xe8\xf1\xf2\xe8\xea\xe0 = "
                                "\xed\xe0\xf3\xea\xe0 \xee \xe7\xe5\xf0\xe0\xed\xe0\xf5. ";
    for (int row = 0; page.size() < 60000; ++row) {
        page +=
            "<p class=MsoNormal style='text-indent:35.4pt'>" + sentence.repeated(4) + "</p>\r\n";
        if (row % 20 == 0)
            page += "<table border=1><tr><td class=fade style=\"filter:alpha(opacity=40)\">" +
                    QByteArray::number(row) + "</td><td>" + sentence + "</td></tr></table>\r\n";
    }
    return page + "<script>document.title = document.title;</script>\r\n</body>\r\n</html>\r\n";
}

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
        {"page: Word lessons", wordLesson(), rewritePage},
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
