#pragma once

#include <QByteArray>

// A URL scheme whose documents the program serves itself (web archives, old-engine lessons):
// secure, so that pages behave as they did from disk, and CORS-enabled, so that their scripts,
// fonts and style sheets may be read by their pages. Not local: such pages reach no file: URL.
class ServedScheme
{
public:
    // Must run before the application object exists.
    static void registerScheme(const QByteArray &name);
};
