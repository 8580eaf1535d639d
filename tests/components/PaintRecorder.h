#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Records the areas a widget paints, so tests can tell what a step repainted.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

    int paints = 0;
    QRegion painted;

    void clear()
    {
        paints = 0;
        painted = QRegion();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};
