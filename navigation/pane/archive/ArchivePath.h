#pragma once

#include <QString>

// Tells web archives apart from plain pages by the file name alone.
class ArchivePath
{
public:
    // True for names ending in ".mht" or ".mhtml", in any letter case.
    static bool isArchive(const QString &path);
};
