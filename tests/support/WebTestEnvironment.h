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
};

#define ZERAN_WEB_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        WebTestEnvironment::beforeApplication();                                                   \
        QApplication app(argc, argv);                                                              \
        ProgramSetup::afterApplication();                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// As ZERAN_WEB_TEST_MAIN, with the process's home and XDG folders in an empty folder that the
// test finds through the pointer home (a const EmptyHome * of the test's own), to see what was
// written there.
#define ZERAN_WEB_TEST_MAIN_IN_EMPTY_HOME(TestObject, home)                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const EmptyHome emptyHome;                                                                 \
        home = &emptyHome;                                                                         \
        WebTestEnvironment::beforeApplication();                                                   \
        QApplication app(argc, argv);                                                              \
        ProgramSetup::afterApplication();                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
