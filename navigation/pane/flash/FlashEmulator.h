#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The Flash emulator the program carries in place of the Flash control of the old engine:
// Ruffle's self-hosted build (its scripts and its WebAssembly builds), built into the program.
// The program serves it on the origin of the document that plays a movie, so that the document
// reaches it as its own and nothing is fetched from anywhere else.
class FlashEmulator
{
public:
    struct File
    {
        // The file in the program's resources.
        QString resource;
        QByteArray contentType;
    };

    // The folder, on a document's own origin, under which the emulator's files are served.
    static QString folderPath();

    // The emulator's file of that name (a plain file name, as its scripts ask for one); none for
    // a name that is no file of the emulator.
    static std::optional<File> fileNamed(const QString &name);
};
