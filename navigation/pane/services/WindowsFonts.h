#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <functional>

// The fonts that pages made on Windows name (Verdana, Tahoma, Comic Sans MS, Calibri, ...), drawn
// in the nearest font Debian has, with Cyrillic letters, wherever a course names them. The engine
// takes a font from fontconfig only under the name it asked for, or as one of a few
// metric-compatible stand-ins it knows (Liberation Sans for Arial); any other font fontconfig
// offers for a missing name it refuses, and draws in its serif fallback. So each Windows name
// the system lacks gets its stand-in put before it, which the engine then asks for under its own
// name. Wine's fonts (fonts-wine) carry Tahoma, Symbol, Wingdings and Webdings under their own
// names and are added as the program's own fonts. A name the system has (the user's own
// Verdana) keeps its font.
class WindowsFonts
{
public:
    // A Windows font and the Debian fonts nearest to it, the best first; bold for a font that
    // has no lighter weight.
    struct StandIn
    {
        QString windows;
        QStringList debian;
        bool bold = false;
    };
    static const QList<StandIn> &standIns();

    // Gives Wine's fonts and the rules to the fontconfig configuration the program and its engine
    // share, in memory: nothing is written, and the user's configuration stays as it is. Runs
    // before the application object, before anything draws text.
    static void giveToEngine();

    // The same for config, which stays loaded as it is given from then on (no rescan drops the
    // rules).
    static void giveTo(FcConfig *config);

    // Fontconfig's configuration text that puts the first stand-in the system has before each
    // Windows name it lacks.
    static QByteArray rules(const std::function<bool(const QString &family)> &hasFamily);

private:
    static bool hasFamily(FcConfig *config, const QString &family);
    static void addWineFonts(FcConfig *config);
};
