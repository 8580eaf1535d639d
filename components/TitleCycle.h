#pragma once

#include <QList>
#include <QString>

// The typing and erasing of a title, one character per step. It grows from one character to the
// whole title, keeps the whole title one more step (plus two steps per blink), shrinks to nothing
// and stays empty one more step: 2N + 2 steps for a title of N characters without blinks.
// A character is what a reader counts as one: a letter made of a surrogate pair or of a base
// letter and combining marks is never split.
class TitleCycle
{
public:
    void setTitle(const QString &title);
    QString title() const { return fullTitle; }
    // Number of characters of the title.
    int length() const { return int(characterEnds.size()); }

    void setBlinkCount(int count);
    int blinkCount() const { return blinks; }

    // Advances one step and returns the text to show.
    QString step();
    QString shown() const;

private:
    void grow();
    void shrink();

    QString fullTitle;
    QList<int> characterEnds; // UTF-16 offset just past each character
    int shownCharacters = 0;
    bool growing = true;
    int blinks = 0;
    int blinkStepsLeft = 0;
    bool blinkHidden = false;
};
