#include "navigation/pane/reading/DocumentZoom.h"

#include <QShortcut>
#include <QWebEngineView>

DocumentZoom::DocumentZoom(QWebEngineView *view) : QObject(view), m_view(view)
{
    // The engine may reset the zoom for a new document; the reader's choice holds.
    connect(view, &QWebEngineView::loadStarted, this, &DocumentZoom::apply);
    connect(view, &QWebEngineView::loadFinished, this, &DocumentZoom::apply);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), view, this, &DocumentZoom::zoomIn);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), view, this, &DocumentZoom::zoomIn);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), view, this, &DocumentZoom::zoomOut);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), view, this, &DocumentZoom::reset);
}

void DocumentZoom::turnWheel(int angleDelta)
{
    for (int notches = m_notches.add(angleDelta); notches != 0; notches -= notches > 0 ? 1 : -1)
        notches > 0 ? zoomIn() : zoomOut();
}

void DocumentZoom::zoomIn()
{
    set(ZoomSteps::larger(m_percent));
}

void DocumentZoom::zoomOut()
{
    set(ZoomSteps::smaller(m_percent));
}

void DocumentZoom::reset()
{
    set(ZoomSteps::normal);
}

void DocumentZoom::set(int percent)
{
    m_percent = percent;
    apply();
}

void DocumentZoom::apply()
{
    const qreal factor = m_percent / 100.0;
    if (!qFuzzyCompare(m_view->zoomFactor(), factor))
        m_view->setZoomFactor(factor);
}
