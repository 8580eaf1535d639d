#include "about/Unit2.h"
#include "shell/EngineSandbox.h"
#include "shell/ProgramSetup.h"
#include "shell/main.h"

#include <QApplication>

int main(int, char *argv[])
{
    ProgramSetup::beforeApplication();
    // The program reads no command line: Qt sees only the program's own name.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();
    if (!EngineSandbox::canRun())
        return EngineSandbox::refuseToStart();
    TForm1 Form1;
    Form1.showMaximized();
    // The About window is made once the main window has asked to be shown, which need not wait
    // for it.
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    return application.exec();
}
