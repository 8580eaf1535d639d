/*
 * Adds a script from the program's resources to a web engine profile, set to run at document
 * creation in subframes too.
 */
#include "navigation/pane/services/DocumentCookies.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

void DocumentCookies::install(QWebEngineProfile *profile)
{
    QWebEngineScript cookies;
    cookies.setName(QStringLiteral("zeran-document-cookies"));
    cookies.setSourceCode(QString::fromUtf8(script()));
    cookies.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // In the main world the script shares the page's own JavaScript objects; what it defined in an
    // isolated world would not reach the page.
    cookies.setWorldId(QWebEngineScript::MainWorld);
    cookies.setRunsOnSubFrames(true);
    profile->scripts()->insert(cookies);
}

QByteArray DocumentCookies::script()
{
    Q_INIT_RESOURCE(services);
    QFile script(QStringLiteral(":/services/document-cookies.js"));
    return script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
}
