#include "navigation/pane/guards/RendererMemoryGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEnginePage>

namespace {
// A few looks a second; each reads one small file under /proc.
constexpr int defaultIntervalMs = 500;
} // namespace

RendererMemoryGuard::RendererMemoryGuard(QObject *parent)
    : QObject(parent), m_programQuietKiB(residentKiB(QCoreApplication::applicationPid()))
{
    m_timer.setInterval(defaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RendererMemoryGuard::check);
}

void RendererMemoryGuard::watch(QWebEnginePage *page)
{
    if (!m_pages.contains(page))
        m_pages.append(page);
    m_timer.start();
}

void RendererMemoryGuard::check()
{
    // A page's renderer may change with every load, so it is asked for each time. Pages that
    // share a renderer are looked at once.
    m_pages.removeAll(nullptr);
    if (m_pages.isEmpty()) {
        m_timer.stop();
        return;
    }
    checkProgram();
    QList<qint64> seen;
    for (const QPointer<QWebEnginePage> &page : std::as_const(m_pages)) {
        const qint64 pid = page->renderProcessPid();
        if (seen.contains(pid))
            continue;
        seen.append(pid);
        const qint64 resident = residentKiB(pid);
        if (resident > m_limitKiB) {
            const QPointer<QWebEnginePage> greedy = page;
            m_pages.removeAll(greedy);
            emit exceeded(greedy, resident);
            return;
        }
    }
}

void RendererMemoryGuard::checkProgram()
{
    const qint64 resident = residentKiB(QCoreApplication::applicationPid());
    const qint64 limit = programLimitKiB();
    if (resident <= limit)
        return;
    m_programQuietKiB = resident;
    emit programExceeded(resident, limit);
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
