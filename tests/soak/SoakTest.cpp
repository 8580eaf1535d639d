// Soak run of the course book: drives the real main window with many random user actions, as
// fast as events allow, and a reader who answers the dialogs the documents open, and then checks
// that nothing went wrong on the way: the process is still there, every document asked for was
// shown unless the next request came first (a document whose load waits on a dialog once the
// reader has closed it), every dialog went when the reader closed it or its document went, the
// memory of all its processes (their own, without the files they map) stayed within 10 % of its
// level after the first 500 actions, and nothing was written to the home and XDG folders.
//
//   SoakTest [ACTIONS [SEED]]      (defaults: 300 actions, a fresh seed)
//
// The memory is judged only in runs of at least 2,000 actions and not under AddressSanitizer,
// whose quarantine keeps freed memory; otherwise it is printed. The soak
// lies in a folder of its own with its own course beside it (tests/soak/course), whose lessons,
// laboratory works and archives ask their reader when clicked and as they load: script dialogs,
// and in pages written for the old engine modal and modeless dialogs.
#include "about/Unit2.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "soak/SoakRun.h"
#include "support/EmptyHome.h"
#include "support/MainWindowParts.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdio>

namespace {
constexpr int loadTimeoutMs = 20000;

SoakRun::Plan planFrom(int argc, char *argv[])
{
    SoakRun::Plan plan;
    if (argc > 1)
        plan.actions = QByteArray(argv[1]).toInt();
    plan.seed = argc > 2 ? QByteArray(argv[2]).toUInt() : QRandomGenerator::global()->generate();
    return plan;
}

} // namespace

int main(int argc, char *argv[])
{
    const SoakRun::Plan plan = planFrom(argc, argv);
    std::printf("soak: %d random actions, seed %u (replay: SoakTest %d %u)\n", plan.actions,
                plan.seed, plan.actions, plan.seed);
    std::fflush(stdout);

    const EmptyHome home;
    WebTestEnvironment::beforeApplication();
    // Like the program, the soak hands Qt no command line of its own.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();

    bool passed = false;
    {
        TForm1 window;
        TForm2 about;
        window.setAboutWindow(&about);
        window.showMaximized();
        if (!QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs)) {
            std::printf("FAIL: the main window was never shown\n");
            return 1;
        }
        if (!Wait::until([&] { return !MainWindowParts(window).Wb->page()->isLoading(); },
                         loadTimeoutMs)) {
            std::printf("FAIL: the document pane never finished its first, empty page\n");
            return 1;
        }
        passed = SoakRun(window, about, plan).run();
    }
    QTest::qWait(500);
    const QStringList written = home.entries();
    if (!written.isEmpty()) {
        std::printf("FAIL: files written: %s\n", qPrintable(written.join(QStringLiteral(", "))));
        passed = false;
    }
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
