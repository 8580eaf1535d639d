/*
 * Makes random keys and the script that puts a key on a document's window object before the
 * document's own scripts run.
 */
#include "navigation/pane/serving/DocumentKey.h"

#include <QRandomGenerator>
#include <QWebEngineScript>

QString DocumentKey::fresh()
{
    QRandomGenerator *random = QRandomGenerator::system();
    // A 64-bit number takes at most 13 digits in base 36, so a key has up to 26 characters;
    // without padding, its length varies.
    return QString::number(random->generate64(), 36) + QString::number(random->generate64(), 36);
}

// A property defined with a value alone is read-only, so the page cannot assign another key.
QWebEngineScript DocumentKey::scriptFor(const QString &key)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("zeran-document-key"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    // The key holds letters and digits alone, so it is written into the script as it is.
    script.setSourceCode(QStringLiteral("Object.defineProperty(window, 'zeranDocumentKey', "
                                        "{ value: '%1' });")
                             .arg(key));
    return script;
}

QString DocumentKey::queryItem()
{
    return QStringLiteral("document");
}
