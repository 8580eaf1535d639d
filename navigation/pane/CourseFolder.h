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
    // resolved, and still there once every symbolic link on the way is followed. A top-level
    // course folder that is itself a link (the user's choice) counts as part of the course.
    // Paths that do not exist lie nowhere.
    bool holds(const QString &path) const;

private:
    static bool isBelow(const QString &path, const QString &folder);
    static QString withSeparator(const QString &folder);
    QString topLevelFolderOf(const QString &path) const;

    QString m_root;
};
