#pragma once

#include "navigation/pane/CourseFolder.h"
#include "navigation/pane/ShownDocument.h"

// Decides what the document pane shows for a path: the page (from disk, or served by the program
// when it was written for the old engine or holds its plug-ins; a Flash movie is served in a
// page that plays it), the archive read afresh (the file
// may have changed since it was last shown), or a message that says what is wrong with the
// file: missing, unreadable, leading out of the course folder, or a broken archive.
class DocumentSource
{
public:
    explicit DocumentSource(const CourseFolder &course);

    ShownDocument open(const QString &path) const;

private:
    QUrl pageUrl(const QString &path) const;
    static bool isServed(const QString &path);

    CourseFolder m_course;
};
