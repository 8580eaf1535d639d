#pragma once

// What must be settled before the application object exists.
class ProgramSetup
{
public:
    // Keeps Mesa's and Qt's shader caches off the disk, exposes the documents to screen readers,
    // lets the engine share its GL context with the widgets, draws the pane with the software
    // scene graph, names the application, loads the bundled pictures, registers the archive
    // scheme, and keeps the engine offline (a proxy that leads nowhere, no name lookup, WebRTC
    // only through that proxy).
    static void beforeApplication();

private:
    static void keepEngineOffline();
};
