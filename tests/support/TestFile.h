#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file a test or benchmark writes for the program to read.
class TestFile
{
public:
    // Writes bytes as the whole file; false when the file could not be written whole.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};
