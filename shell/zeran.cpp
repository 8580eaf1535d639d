#include "about/Unit2.h"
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
    TForm1 Form1;
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    Form1.showMaximized();
    return application.exec();
}
