#pragma once

// What must be settled before the application object exists.
class ProgramSetup
{
public:
    // Keeps the web engine and the graphics stack from writing caches to disk and lets the
    // engine share its GL context with the widgets.
    static void beforeApplication();

private:
    static void keepEngineOffline();
};
