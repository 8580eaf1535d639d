#pragma once

#include <QString>

// Where a course document lies: the program folder followed by the document's relative path.
class DocumentPath
{
public:
    // The folder of the running executable, ending in a separator. Worked out afresh on every
    // call, as the course may be opened long after start-up.
    static QString programFolder();

    // The document's full path below the program folder.
    static QString of(const QString &relativePath);

    // Joins a folder that ends in a separator and a relative path written with backslashes.
    // Folders copied from Windows often differ in letter case ("LEK", "test"): a name that does
    // not exist as written is matched against the names that differ only in letter case. The
    // name as written always wins when it exists. Some unpacking tools keep a Windows zip's
    // backslashes, so that a course arrives as files literally named "LEK\1.HTM": where a folder
    // is missing, the rest of the path is also looked for as one such name.
    static QString join(const QString &folder, const QString &relativePath);

private:
    static QString matchLetterCase(const QString &folder, const QString &name);
};
