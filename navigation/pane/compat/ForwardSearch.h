#pragma once

#include <QLatin1String>
#include <QStringView>

#include <functional>

// The next place where something is found in a text, for scans whose positions never go back:
// the last answer is kept and serves every later question it still answers, so the text between
// a position and what is found there is read once rather than once per question. This keeps a
// scan linear where a pattern would search to the end of the page again for every start that
// never closes.
class ForwardSearch
{
public:
    // The first index at or after from where it is found, or -1.
    using Finder = std::function<qsizetype(qsizetype from)>;

    explicit ForwardSearch(Finder finder);
    // Finds needle in text, in any letter case.
    ForwardSearch(QStringView text, QLatin1String needle);

    // The first index at or after position where it is found, or -1 when there is none.
    qsizetype from(qsizetype position);

private:
    qsizetype find(qsizetype from) const;

    Finder m_find;
    QStringView m_text;
    QLatin1String m_needle;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;
};
