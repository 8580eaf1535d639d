#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

// The memory that the rewrites of documents running at once may take together. A rewrite takes
// its share before it starts and gives it back when it ends; one that finds too little left
// waits for the others, and one larger than the whole budget runs when no other does, so that
// nothing waits for ever. Shares are taken on the threads that rewrite, never on the window's.
class RewriteBudget
{
public:
    explicit RewriteBudget(qint64 bytes) : m_total(bytes), m_left(bytes) {}
    RewriteBudget(const RewriteBudget &) = delete;
    RewriteBudget &operator=(const RewriteBudget &) = delete;

    // The program's budget: RewriteLimits::allRewrites.
    static RewriteBudget &program();

    class Share
    {
    public:
        Share(RewriteBudget &budget, qint64 bytes);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;

    private:
        RewriteBudget &m_budget;
        qint64 m_bytes;
    };

    qint64 left() const;

private:
    qint64 take(qint64 bytes);
    void giveBack(qint64 bytes);

    const qint64 m_total;
    qint64 m_left;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
};
