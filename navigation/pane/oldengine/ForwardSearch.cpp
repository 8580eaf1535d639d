#include "navigation/pane/oldengine/ForwardSearch.h"

#include <utility>

ForwardSearch::ForwardSearch(Finder finder) : m_find(std::move(finder)) {}

ForwardSearch::ForwardSearch(QStringView text, QLatin1String needle)
    : m_find([text, needle](qsizetype from) {
          return text.indexOf(needle, from, Qt::CaseInsensitive);
      })
{}

qsizetype ForwardSearch::from(qsizetype position)
{
    const bool known =
        m_searchedFrom >= 0 && m_searchedFrom <= position && (m_found < 0 || m_found >= position);
    if (!known) {
        m_searchedFrom = position;
        m_found = m_find(position);
    }
    return m_found;
}
