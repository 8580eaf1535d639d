#pragma once

#include <QObject>

#include <functional>

class QWebEngineView;
class QWidget;

// What the programs measured by compare-bare-engine.sh tell it, one line each on stdout:
//   painted <µs since the epoch>   once the window has painted for the first time
//   cold <ms>, warm <ms>           click (or load call) to loaded
//   shown                          a lesson is shown; the memory may be measured now
// after which the program runs on until its stdin closes.
class BenchProbe : public QObject
{
    Q_OBJECT

public:
    // To be called before the window is shown: reports its first paint.
    void watchFirstPaint(QWidget *window);
    bool waitForFirstPaint();

    // Milliseconds from the action to the end of the load it starts, or -1 if none ends.
    static double msToLoad(QWebEngineView *view, const std::function<void()> &action);
    static double median(QList<double> values);
    static void report(const char *name, double value);
    static void reportShown();
    static int runUntilStdinCloses();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    bool m_painted = false;
};
