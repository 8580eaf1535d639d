#include "navigation/pane/compat/ForwardSearch.h"

#include "navigation/pane/compat/TextScan.h"

#include <utility>

ForwardSearch::ForwardSearch(Finder finder) : m_find(std::move(finder)) {}

ForwardSearch::ForwardSearch(QStringView text, QLatin1String needle)
    : m_text(text), m_needle(needle)
{}

qsizetype ForwardSearch::from(qsizetype position)
{
    const bool known =
        m_searchedFrom >= 0 && m_searchedFrom <= position && (m_found < 0 || m_found >= position);
    if (!known) {
        m_searchedFrom = position;
        m_found = find(position);
    }
    return m_found;
}

qsizetype ForwardSearch::find(qsizetype from) const
{
    // A needle is searched for directly, without the cost of a call through a function object.
    return m_find ? m_find(from) : TextScan::find(m_text, m_needle, from);
}
