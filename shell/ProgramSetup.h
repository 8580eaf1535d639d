#pragma once

#include <QString>
#include <QtGlobal>

// What must be settled before the application object exists.
class ProgramSetup
{
public:
    // Keeps the web engine and the graphics stack from writing caches to disk, lets the engine
    // share its GL context with the widgets and chooses the window system.
    static void beforeApplication();
    // Once the application object stands: programs started later (a browser for an outward
    // link) get the user's own choice of window system again.
    static void afterApplication();

private:
    static void keepEngineOffline();
    static void preferX11();
    static void endWhereNoWindowCanOpen(QtMsgType type, const QMessageLogContext &context,
                                        const QString &message);
};
