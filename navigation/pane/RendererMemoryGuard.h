#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEnginePage;

// Watches the memory of the processes that show the program's pages (the document's, a dialog's)
// and tells when one grows beyond a limit, so that a page allocating without end is stopped
// before it takes the machine's memory. The processes are looked at a few times a second; where
// the system tells no process memory, nothing is seen.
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

    // Watches the renderer of this page from now on too, for as long as the page lives.
    void watch(QWebEnginePage *page);

    // The resident memory of a process in KiB, or -1 when it cannot be told.
    static qint64 residentKiB(qint64 pid);

signals:
    // The renderer of page holds more than the limit; it is watched no longer.
    void exceeded(QWebEnginePage *page, qint64 residentKiB);

private:
    void check();

    QTimer m_timer;
    QList<QPointer<QWebEnginePage>> m_pages;
    qint64 m_limitKiB = defaultLimitKiB;
};
