#include "shell/EngineSandbox.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

bool EngineSandbox::canRun()
{
    return geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

int EngineSandbox::refuseToStart()
{
    std::fputs("zeran: started as root. The web engine that shows the course documents keeps them "
               "in a sandbox, which does not run as root.\n"
               "Start the course book as an ordinary user. To run it as root all the same, "
               "without the sandbox: QTWEBENGINE_DISABLE_SANDBOX=1 zeran\n",
               stderr);
    QMessageBox::critical(
        nullptr, QStringLiteral("Зеранистика"),
        QStringLiteral("Учебник запущен от имени администратора (root).\n\nДокументы курса "
                       "показываются в защищённой среде, которая от имени администратора не "
                       "работает. Запустите учебник от имени обычного пользователя."));
    return EXIT_FAILURE;
}
