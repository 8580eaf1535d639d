#pragma once

#include <QByteArray>

class QWebEngineProfile;

// Cookies for course pages, old and modern, and web archives, each origin its own, for as long
// as the program runs. The engine keeps cookies only for web addresses, so a quiz that carries
// its answers to its results page in document.cookie would find none; a script of the
// program's own (document-cookies.js) keeps them instead, in memory only.
class DocumentCookies
{
public:
    // Gives every document of the profile, in every frame, cookies before its own scripts run.
    static void install(QWebEngineProfile *profile);

private:
    static QByteArray script();
};
