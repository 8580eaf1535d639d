#pragma once

#include "navigation/pane/reading/WheelNotches.h"
#include "navigation/pane/reading/ZoomSteps.h"

#include <QObject>

class QWebEngineView;

// The zoom of the document shown, in steps from a quarter to five times the normal size. The
// keys of any document viewer (Ctrl+plus, Ctrl+minus, Ctrl+0) and Ctrl+wheel change it; it
// holds from one document to the next and is forgotten at exit.
class DocumentZoom : public QObject
{
    Q_OBJECT

public:
    explicit DocumentZoom(QWebEngineView *view);

    int percent() const { return m_percent; }
    // A wheel turn with Ctrl held: one step per whole notch.
    void turnWheel(int angleDelta);

public slots:
    void zoomIn();
    void zoomOut();
    void reset();

private:
    void set(int percent);
    void apply();

    QWebEngineView *m_view;
    int m_percent = ZoomSteps::normal;
    WheelNotches m_notches;
};
