// A window that does nothing but animate its caption as the main window does: the same title,
// step and cycle. bench/idle-cpu runs it beside the course book, so that the cost of the
// animated caption alone (the window system's share of it included) is measured in the same
// seconds as the program.
#include "components/TitleAnimator.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    auto *animator = new TitleAnimator(&window);
    animator->setTitle(QStringLiteral("Зеранистика. Велдарова Е.Н. Тарвенск-2012"));
    animator->setDelay(100);
    animator->setEnabled(true);
    window.showMaximized();
    return application.exec();
}
