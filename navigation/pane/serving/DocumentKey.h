#pragma once

#include <QString>

class QWebEngineScript;

// The key each document the pane shows gets, in every frame of it, and which the old-engine
// layer's requests for dialogs carry: a request with the key of a document gone opens nothing.
// Such a request comes from a script of the document before, still running while the next one
// is on its way in the same page, or of a page let go, or of a dialog ended. The key is the
// document's own and not to be guessed by another.
class DocumentKey
{
public:
    static QString fresh();
    // The script that gives the document its key, before any script of its own runs.
    static QWebEngineScript scriptFor(const QString &key);
    // The name of the query item that carries the key.
    static QString queryItem();
};
