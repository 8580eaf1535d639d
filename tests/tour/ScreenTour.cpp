// Shows what the course book looks like without a desktop: opens the main window on the
// current (virtual) display as the program does, chooses a lesson, the tickets and the tests
// the way a user would, and saves a screenshot of each into the folder given as its argument.
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "support/LoadWait.h"
#include "support/MainWindowParts.h"
#include "support/TreeClicks.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {
bool saveScreenshot(const QString &folder, const QString &name)
{
    QTest::qWait(800);
    const QString path = QDir(folder).absoluteFilePath(name);
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "Saved" : "Could not save", qPrintable(path));
    return saved;
}
} // namespace

int main(int argc, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    QApplication application(argc, argv);
    ProgramSetup::afterApplication();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    TForm1 window;
    const MainWindowParts parts(window);
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window, Wait::windowTimeoutMs))
        return 1;
    QTest::qWait(500);

    bool ok = LoadWait::after(parts.Wb, [&] { TreeClicks::row(parts.TreeView1, 2); });
    ok = saveScreenshot(folder, QStringLiteral("lesson.png")) && ok;
    ok = LoadWait::after(parts.Wb, [&] { parts.N2->trigger(); }) && ok;
    ok = saveScreenshot(folder, QStringLiteral("tickets.png")) && ok;
    ok = LoadWait::after(parts.Wb, [&] { parts.N3->trigger(); }) && ok;
    ok = saveScreenshot(folder, QStringLiteral("tests.png")) && ok;
    return ok ? 0 : 1;
}
