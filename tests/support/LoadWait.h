#pragma once

#include <functional>

class QWebEngineView;

// Waits for what a view shows after an action: the view may end loads the action cut short, and
// one that began before it, before it ends the one the action started.
class LoadWait
{
public:
    static constexpr int timeoutMs = 20000;

    // Runs the action and waits until the view ends well a load started after it; false when none
    // does in time.
    static bool after(QWebEngineView *view, const std::function<void()> &action,
                      int timeoutMs = LoadWait::timeoutMs);
};
