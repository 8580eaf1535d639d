// Shows what the course book looks like without a desktop: opens the main window on the
// current (virtual) display as the program does, chooses a lesson, the tickets and the tests
// the way a user would, and saves a screenshot of each into the folder given as its argument.
#include "navigation/CourseTree.h"
#include "navigation/DocumentPane.h"
#include "shell/main.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {
bool waitForLoad(TForm1 &window, const std::function<void()> &action)
{
    QSignalSpy loaded(window.Wb, &QWebEngineView::loadFinished);
    action();
    return loaded.wait(20000) && loaded.first().first().toBool();
}

void clickEntry(CourseTree *tree, int row)
{
    const QRect item = tree->visualItemRect(tree->topLevelItem(row));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
}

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
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(500);

    bool ok = waitForLoad(window, [&] { clickEntry(window.TreeView1, 2); });
    ok = saveScreenshot(folder, QStringLiteral("lesson.png")) && ok;
    ok = waitForLoad(window, [&] { window.N2->trigger(); }) && ok;
    ok = saveScreenshot(folder, QStringLiteral("tickets.png")) && ok;
    ok = waitForLoad(window, [&] { window.N3->trigger(); }) && ok;
    ok = saveScreenshot(folder, QStringLiteral("tests.png")) && ok;
    return ok ? 0 : 1;
}
