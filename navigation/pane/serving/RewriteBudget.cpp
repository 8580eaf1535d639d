/*
 * Counts bytes as a semaphore would: a Share's constructor blocks until its bytes are free, and
 * its destructor returns them.
 */
#include "navigation/pane/serving/RewriteBudget.h"

#include "navigation/pane/serving/RewriteLimits.h"

#include <algorithm>

RewriteBudget &RewriteBudget::program()
{
    static RewriteBudget budget(RewriteLimits::allRewrites);
    return budget;
}

// m_bytes keeps what take granted, which may be less than was asked.
RewriteBudget::Share::Share(RewriteBudget &budget, qint64 bytes)
    : m_budget(budget), m_bytes(budget.take(bytes))
{}

RewriteBudget::Share::~Share()
{
    m_budget.giveBack(m_bytes);
}

qint64 RewriteBudget::left() const
{
    const std::lock_guard lock(m_mutex);
    return m_left;
}

qint64 RewriteBudget::take(qint64 bytes)
{
    // A share larger than the budget is the whole budget: it runs alone.
    const qint64 share = std::clamp<qint64>(bytes, 0, m_total);
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [&] { return m_left >= share; });
    m_left -= share;
    return share;
}

void RewriteBudget::giveBack(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_left += bytes;
    }
    // Waiters need different amounts, so waking just one could pick one that still cannot run.
    m_freed.notify_all();
}
