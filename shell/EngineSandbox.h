#pragma once

// The web engine's sandbox keeps each document's renderer away from the rest of the system, and
// the engine refuses to run it as root. The program never turns the sandbox off on its own:
// started as root with the sandbox on, it says what to do instead of starting the engine.
class EngineSandbox
{
public:
    // Not root, or the user turned the sandbox off themselves (QTWEBENGINE_DISABLE_SANDBOX, or
    // --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS).
    static bool canRun();
    // Tells why the program does not start, on standard error and in a message window; returns
    // the exit status.
    static int refuseToStart();
};
