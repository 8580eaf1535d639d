#include "support/LoadWait.h"

#include "support/Wait.h"

#include <QWebEngineView>

bool LoadWait::after(QWebEngineView *view, const std::function<void()> &action, int timeoutMs)
{
    // Only a load of the action counts: one that starts after it, or that ends on another
    // address than the view showed (the pane may load a document in a page of its own before it
    // shows it). A load of what the view showed before, a message shown a moment ago, may still
    // end once the action has run.
    const QUrl before = view->url();
    bool started = false;
    bool endedWell = false;
    const QMetaObject::Connection start =
        QObject::connect(view, &QWebEngineView::loadStarted, view, [&] {
            started = true;
            endedWell = false;
        });
    const QMetaObject::Connection end =
        QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool ok) {
            if (started || view->url() != before)
                endedWell = ok;
        });
    action();
    const bool shown = Wait::until([&] { return endedWell; }, timeoutMs);
    QObject::disconnect(start);
    QObject::disconnect(end);
    return shown;
}
