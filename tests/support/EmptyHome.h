#pragma once

#include <QStringList>
#include <QTemporaryDir>

// An empty temporary folder that the process takes as its home and XDG folders, so that a test
// can find whatever the program or its engine wrote. Make it before the application object.
class EmptyHome
{
public:
    EmptyHome();

    QString path() const { return folder.path(); }
    // Every file and folder below the home, none for a program that wrote nothing.
    QStringList entries() const;

private:
    QTemporaryDir folder;
};
