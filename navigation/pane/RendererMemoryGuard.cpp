#include "navigation/pane/RendererMemoryGuard.h"

#include <QFile>
#include <QWebEnginePage>

namespace {
// A few looks a second; each reads one small file under /proc.
constexpr int defaultIntervalMs = 500;
} // namespace

RendererMemoryGuard::RendererMemoryGuard(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(defaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RendererMemoryGuard::check);
}

void RendererMemoryGuard::watch(QWebEnginePage *page)
{
    m_page = page;
    m_timer.start();
}

void RendererMemoryGuard::check()
{
    // The page's renderer may change with every load, so it is asked for each time.
    if (!m_page) {
        m_timer.stop();
        return;
    }
    const qint64 resident = residentKiB(m_page->renderProcessPid());
    if (resident > m_limitKiB) {
        m_timer.stop();
        emit exceeded(resident);
    }
}

qint64 RendererMemoryGuard::residentKiB(qint64 pid)
{
    if (pid <= 0)
        return -1;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc tell no size, so they are read whole rather than up to a known end.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.simplified().split(' ').value(1).toLongLong();
    }
    return -1;
}
