#pragma once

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
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
