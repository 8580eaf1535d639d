#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The fonts of the system for the text that movies write in device fonts. Movies of that time
// named the fonts of Windows (Arial, Times New Roman, Courier New, or Flash's _sans, _serif and
// _typewriter for them); each is the system's Liberation font of the same metrics, which has
// Cyrillic letters, named as the movie names it. The emulator fetches them from the document's
// own origin, where the program serves them.
class DeviceFonts
{
public:
    // The folder, on a document's own origin, under which the fonts are served.
    static QString folderPath();

    // The names the fonts are served under in that folder ("arial.ttf", ...).
    static QStringList servedNames();

    // The font served under that name, read from the system once and renamed; empty for a name
    // of no font, or a font the system lacks. On the window's thread only.
    static QByteArray fontNamed(const QString &name);

private:
    static QString systemFile(const QString &fileName);
};
