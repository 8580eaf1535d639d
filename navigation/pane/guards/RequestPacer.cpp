#include "navigation/pane/guards/RequestPacer.h"

#include <utility>

namespace {
// Long enough for the engine to start one document before the next, short enough for a reader
// not to notice.
constexpr int defaultIntervalMs = 200;
} // namespace

RequestPacer::RequestPacer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RequestPacer::intervalOver);
}

void RequestPacer::request(const QString &path)
{
    if (!m_timer.isActive()) {
        pass(path);
        return;
    }
    m_latest = path;
    m_waiting = true;
}

void RequestPacer::shown()
{
    m_timer.stop();
    intervalOver();
}

void RequestPacer::intervalOver()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    pass(std::exchange(m_latest, QString()));
}

void RequestPacer::pass(const QString &path)
{
    m_timer.start();
    emit due(path);
}
