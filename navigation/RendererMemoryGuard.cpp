#include "navigation/RendererMemoryGuard.h"

#include <QFile>

RendererMemoryGuard::RendererMemoryGuard(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &RendererMemoryGuard::check);
}

void RendererMemoryGuard::watch(qint64 pid)
{
    m_pid = pid;
    if (pid > 0 && residentKiB(pid) >= 0)
        m_timer.start();
    else
        m_timer.stop();
}

void RendererMemoryGuard::check()
{
    const qint64 resident = residentKiB(m_pid);
    if (resident < 0) {
        m_timer.stop();
        return;
    }
    if (resident > m_limitKiB) {
        m_timer.stop();
        emit exceeded(resident);
    }
}

qint64 RendererMemoryGuard::residentKiB(qint64 pid)
{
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
