#include "support/WebTestEnvironment.h"

#include "shell/ProgramSetup.h"

#include <unistd.h>

void WebTestEnvironment::beforeApplication()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProgramSetup::beforeApplication();
}
