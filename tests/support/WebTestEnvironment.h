#pragma once

#include "shell/ProgramSetup.h"
#include "support/EmptyHome.h"

#include <QApplication>
#include <QTest>

// Prepares a test process the way the program prepares itself. Only here, and only when the
// tests run as root (as CI does), the engine's sandbox is switched off: Chromium refuses to run
// its sandbox as root.
class WebTestEnvironment
{
public:
    static void beforeApplication();

    // The empty folder a web test runs in as its home and XDG folders, to see what was written
    // there.
    static const EmptyHome &home();
    static void setHome(const EmptyHome *home);
};

// The main of every test that shows the web engine: the process's home and XDG folders lie in an
// empty folder of their own, so that no test leaves anything in the user's home and a test can
// look at what was written there.
#define ZERAN_WEB_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const EmptyHome emptyHome;                                                                 \
        WebTestEnvironment::setHome(&emptyHome);                                                   \
        WebTestEnvironment::beforeApplication();                                                   \
        QApplication app(argc, argv);                                                              \
        ProgramSetup::afterApplication();                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
