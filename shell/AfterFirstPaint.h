#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs an action once, after a window has painted itself for the first time and the picture has
// gone to the screen: work that can wait so keeps the window's first appearance.
class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    // Lives as long as window, or until the action has run.
    static void run(QWidget *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *window, std::function<void()> action);

    QWidget *m_window;
    std::function<void()> m_action;
};
