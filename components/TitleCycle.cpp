#include "components/TitleCycle.h"

#include <QTextBoundaryFinder>

void TitleCycle::setTitle(const QString &title)
{
    fullTitle = title;
    characterEnds.clear();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, fullTitle);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary())
        characterEnds.append(int(end));
    shownCharacters = 0;
    growing = true;
    blinkStepsLeft = 0;
    blinkHidden = false;
}

void TitleCycle::setBlinkCount(int count)
{
    blinks = qMax(0, count);
}

QString TitleCycle::step()
{
    if (growing)
        grow();
    else
        shrink();
    return shown();
}

QString TitleCycle::shown() const
{
    if (shownCharacters == 0 || blinkHidden)
        return QString();
    return fullTitle.left(characterEnds.at(shownCharacters - 1));
}

void TitleCycle::grow()
{
    if (shownCharacters < length()) {
        ++shownCharacters;
        if (shownCharacters == length())
            blinkStepsLeft = 2 * blinks;
        return;
    }
    if (blinkStepsLeft > 0) {
        --blinkStepsLeft;
        blinkHidden = !blinkHidden;
        return;
    }
    growing = false;
}

void TitleCycle::shrink()
{
    if (shownCharacters > 0)
        --shownCharacters;
    else
        growing = true;
}
