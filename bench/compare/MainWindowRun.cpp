// The course book's side of compare-bare-engine.sh: the program's own windows, set up as the
// program sets them up, maximized; then clicks on the lessons in the lesson tree the way a user
// does. The program itself reads no command line, so a driver of its window classes is measured.
//
//   zeran_bench_window
#include "about/Unit2.h"
#include "compare/BenchProbe.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "support/MainWindowParts.h"
#include "support/TreeClicks.h"
#include "support/WebTestEnvironment.h"

#include <QTest>

int main(int, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();
    TForm1 Form1;
    const MainWindowParts parts(Form1);
    BenchProbe probe;
    probe.watchFirstPaint(&Form1);
    Form1.showMaximized();
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    if (!probe.waitForFirstPaint())
        return 1;

    // Whatever the window started loading has ended, and the user reaches for the mouse.
    if (!QTest::qWaitFor([&] { return !parts.Wb->page()->isLoading(); }, 60000))
        return 1;
    QTest::qWait(1000);
    BenchProbe::report(
        "cold", BenchProbe::msToLoad(parts.Wb, [&] { TreeClicks::row(parts.TreeView1, 0); }));
    QList<double> warm;
    for (int row = 1; row < 6; ++row)
        warm << BenchProbe::msToLoad(parts.Wb, [&] { TreeClicks::row(parts.TreeView1, row); });
    BenchProbe::report("warm", BenchProbe::median(warm));
    QTest::qWait(1000);
    BenchProbe::reportShown();
    return BenchProbe::runUntilStdinCloses();
}
