#include "components/TitleCycle.h"

#include <QTextBoundaryFinder>

void TitleCycle::setTitle(const QString &title)
{
    m_fullTitle = title;
    m_characterEnds.clear();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_fullTitle);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary())
        m_characterEnds.append(int(end));
    m_shownCharacters = 0;
    m_growing = true;
    m_blinkStepsLeft = 0;
    m_blinkHidden = false;
}

void TitleCycle::setBlinkCount(int count)
{
    m_blinks = qMax(0, count);
}

QString TitleCycle::step()
{
    if (m_growing)
        grow();
    else
        shrink();
    return shown();
}

QString TitleCycle::shown() const
{
    if (m_shownCharacters == 0 || m_blinkHidden)
        return QString();
    return m_fullTitle.left(m_characterEnds.at(m_shownCharacters - 1));
}

void TitleCycle::grow()
{
    if (m_shownCharacters < length()) {
        ++m_shownCharacters;
        if (m_shownCharacters == length())
            m_blinkStepsLeft = 2 * m_blinks;
        return;
    }
    if (m_blinkStepsLeft > 0) {
        --m_blinkStepsLeft;
        m_blinkHidden = !m_blinkHidden;
        return;
    }
    m_growing = false;
}

void TitleCycle::shrink()
{
    if (m_shownCharacters > 0)
        --m_shownCharacters;
    else
        m_growing = true;
}
