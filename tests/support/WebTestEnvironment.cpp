#include "support/WebTestEnvironment.h"

#include "shell/ProgramSetup.h"

#include <unistd.h>

namespace {
const EmptyHome *testHome = nullptr;
}

void WebTestEnvironment::beforeApplication()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProgramSetup::beforeApplication();
}

const EmptyHome &WebTestEnvironment::home()
{
    Q_ASSERT(testHome);
    return *testHome;
}

void WebTestEnvironment::setHome(const EmptyHome *home)
{
    testHome = home;
}
