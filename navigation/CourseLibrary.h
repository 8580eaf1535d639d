#pragma once

#include <QString>
#include <QStringList>

// The fixed table of course documents, as relative paths below the program folder. They are
// written with the backslash as separator, the way the course folders were laid out on Windows.
class CourseLibrary
{
public:
    static constexpr int entriesPerTree = 6;

    // Lesson k (0 to 5) of the lesson tree: "lek\1.htm" to "lek\6.htm".
    static QString lesson(int k);
    // Laboratory work k (0 to 5) of the laboratory tree: "lab\1.htm" to "lab\6.htm".
    static QString laboratoryWork(int k);
    static QString tickets();
    static QString tests();
    // The four folders below the program folder that hold the course documents.
    static QStringList folders();
};
