#pragma once

#include <QString>
#include <QtGlobal>

// What must be settled before the application object exists.
class ProgramSetup
{
public:
    // Keeps Mesa's and Qt's shader caches off the disk, exposes the documents to screen readers,
    // lets the engine share its GL context with the widgets, draws the pane with the software
    // scene graph, names the application, loads the bundled pictures, registers the archive and
    // course schemes, gives the engine Windows' font names (WindowsFonts), keeps the engine
    // offline (a proxy that leads nowhere, no name lookup, WebRTC only through that proxy), keeps
    // the engine's start-up report off standard error, and chooses the window system (X11 first,
    // Wayland second, a message of its own where neither starts).
    static void beforeApplication();
    // Once the application object stands: programs started later (a browser for an outward
    // link) get the user's own choice of window system again, and Qt and the engine speak
    // Russian, as the rest of the program does, whatever the user's locale.
    static void afterApplication();

private:
    static void keepStartQuiet();
    static void speakRussian();
    static void keepEngineOffline();
    static void keepSoundOffTheDisk();
    static void preferX11();
    static void endWhereNoWindowCanOpen(QtMsgType type, const QMessageLogContext &context,
                                        const QString &message);
};
