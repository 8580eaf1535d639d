#include "support/LoadWait.h"

#include "support/Wait.h"

#include <QSignalSpy>
#include <QWebEngineView>

bool LoadWait::after(QWebEngineView *view, const std::function<void()> &action, int timeoutMs)
{
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    action();
    return Wait::until([&] { return !loaded.isEmpty() && loaded.last().at(0).toBool(); },
                       timeoutMs);
}
