#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Pages that hold the old engine's plug-ins: Flash movies and Windows Media Player. Today's
// engine plays neither; the layer's plug-in parts (layer/flash.js, layer/windows-media-player.js)
// stand in for them. Old-engine pages have them in the layer; a modern page that holds a
// plug-in is given them alone, as the first script of the page, and is otherwise left as it is.
class PluginPage
{
public:
    // Whether the page names a plug-in anywhere: a movie (".swf", Flash's class or type), a script
    // of that time that writes one (SWFObject, FlashObject, Dreamweaver's AC_FL_RunContent), or
    // a Windows Media Player object. A linear scan of the whole page.
    static bool holdsPlugins(QByteArrayView page);

    // The path, on the page's own origin, where the program serves the plug-in parts.
    static QString scriptPath();
    // The plug-in parts alone, for modern pages.
    static QByteArray script();

    // A modern page with the plug-in parts before everything of it but its doctype.
    static QByteArray withScript(const QByteArray &html);
};
