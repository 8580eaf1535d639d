#include "support/WebTestEnvironment.h"

#include "shell/ProgramSetup.h"

#include <unistd.h>

namespace {
const EmptyHome *testHome = nullptr;
}

void WebTestEnvironment::beforeApplication()
{
    // Unless it is off already by the engine's own switch, as `make run` turns it off as root.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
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
