#pragma once

#include <QString>

// The folder beside the program that holds the course. Course pages may read what lies inside
// it and nothing else.
class CourseFolder
{
public:
    explicit CourseFolder(const QString &root);

    const QString &root() const { return m_root; }

    // Whether the file or folder at path lies inside the course: below the root once ".." is
    // resolved, and still there once every symbolic link on the way is followed. One of the four
    // course folders that is itself a link (the user's choice, or the package's layout) counts
    // as part of the course, in any letter case; any other link that leads out does not.
    // Paths that do not exist lie nowhere.
    bool holds(const QString &path) const;

    // The file or folder a path below the course names, found as the course's documents are
    // (DocumentPath: letter case, names with Windows backslashes): the path as written where it
    // exists or nothing else matches. Empty for a path that lies outside the course as written.
    // What is found still has to be held by the course.
    QString find(const QString &path) const;

private:
    static bool isBelow(const QString &path, const QString &folder);
    static QString withSeparator(const QString &folder);
    QString topLevelFolderOf(const QString &path) const;
    static bool isCourseFolderName(const QString &name);

    QString m_root;
};
