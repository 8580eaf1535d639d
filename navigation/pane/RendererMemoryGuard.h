#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEnginePage;

// Watches the memory of the process that shows a page and tells when it grows beyond a limit,
// so that a page allocating without end is stopped before it takes the machine's memory. The
// process is looked at a few times a second; where the system tells no process memory,
// nothing is seen.
class RendererMemoryGuard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 limitKiB READ limitKiB WRITE setLimitKiB)
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    static constexpr qint64 defaultLimitKiB = 2 * 1024 * 1024;

    explicit RendererMemoryGuard(QObject *parent = nullptr);

    qint64 limitKiB() const { return m_limitKiB; }
    void setLimitKiB(qint64 kib) { m_limitKiB = kib; }
    int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Watches the renderer of this page from now on, in place of the one before.
    void watch(QWebEnginePage *page);

    // The resident memory of a process in KiB, or -1 when it cannot be told.
    static qint64 residentKiB(qint64 pid);

signals:
    void exceeded(qint64 residentKiB);

private:
    void check();

    QTimer m_timer;
    QPointer<QWebEnginePage> m_page;
    qint64 m_limitKiB = defaultLimitKiB;
};
