#pragma once

#include "navigation/CourseFolder.h"
#include "navigation/pane/serving/ShownDocument.h"

#include <optional>

// Decides what the document pane shows for a path: the page (from disk, or served by the program
// when it was written for the old engine or holds its plug-ins; a Flash movie is served in a
// page that plays it), the archive read afresh (the file
// may have changed since it was last shown), or a message that says what is wrong with the
// file: missing, a folder, empty, unreadable, leading out of the course folder, or a broken
// archive. Names are found as the course's documents are: in another letter case, or as the
// names with Windows backslashes some unpacking tools leave (CourseFolder::find).
class DocumentSource
{
public:
    explicit DocumentSource(const CourseFolder &course);

    // A document the reader chose in the program.
    ShownDocument open(const QString &path) const;
    // The file a course page refers to (a link, a picture); a missing one is told as a broken
    // reference.
    ShownDocument follow(const QString &path) const;
    // The message follow gives for a file that cannot be shown, found without reading the file;
    // nothing for one that can.
    std::optional<ShownDocument> problemWithReference(const QString &path) const;

private:
    ShownDocument open(const QString &path, const QString &missingText) const;
    std::optional<ShownDocument> problemWith(const QString &file, const QString &missingText) const;
    QUrl pageUrl(const QString &path) const;
    static bool isServed(const QString &path);

    CourseFolder m_course;
};
