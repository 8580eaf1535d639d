#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEnginePage;

// Built with AddressSanitizer, the program holds about three times as much for the same work
// (freed memory kept in its quarantine, guard zones around every block), and its allowance grows
// with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 heldMemoryFactor = 3;
#else
constexpr qint64 heldMemoryFactor = 1;
#endif

// Watches the memory of the processes that show the program's pages (the document's, a dialog's)
// and tells when one grows beyond a limit, so that a page allocating without end is stopped
// before it takes the machine's memory; and the program's own process, which serves the pages'
// files, beyond what it held when the guard began. The processes are looked at a few times a
// second; where the system tells no process memory, nothing is seen.
class RendererMemoryGuard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 limitKiB READ limitKiB WRITE setLimitKiB)
    Q_PROPERTY(qint64 programAllowanceKiB READ programAllowanceKiB WRITE setProgramAllowanceKiB)
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    static constexpr qint64 defaultLimitKiB = 2 * 1024 * 1024;
    // Above the program's size at rest: the rewrites of documents at once take at most 256 MiB
    // (RewriteLimits), and files are served in pieces.
    static constexpr qint64 defaultProgramAllowanceKiB = heldMemoryFactor * 512 * 1024;

    explicit RendererMemoryGuard(QObject *parent = nullptr);

    qint64 limitKiB() const { return m_limitKiB; }
    void setLimitKiB(qint64 kib) { m_limitKiB = kib; }
    qint64 programAllowanceKiB() const { return m_programAllowanceKiB; }
    void setProgramAllowanceKiB(qint64 kib) { m_programAllowanceKiB = kib; }
    // What the program's own process may hold now.
    qint64 programLimitKiB() const { return m_programQuietKiB + m_programAllowanceKiB; }
    int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Watches the renderer of this page from now on too, for as long as the page lives.
    void watch(QWebEnginePage *page);

    // The resident memory of a process in KiB, or -1 when it cannot be told.
    static qint64 residentKiB(qint64 pid);

signals:
    // The renderer of page holds more than the limit; it is watched no longer.
    void exceeded(QWebEnginePage *page, qint64 residentKiB);
    // The program's own process holds more than its limit. What it holds then counts as its size
    // at rest from now on, as memory given back is not always given back to the system.
    void programExceeded(qint64 residentKiB, qint64 limitKiB);

private:
    void check();
    void checkProgram();

    QTimer m_timer;
    QList<QPointer<QWebEnginePage>> m_pages;
    qint64 m_limitKiB = defaultLimitKiB;
    qint64 m_programQuietKiB = 0;
    qint64 m_programAllowanceKiB = defaultProgramAllowanceKiB;
};
