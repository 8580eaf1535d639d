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
    QString title() const { return m_fullTitle; }
    // Number of characters of the title.
    int length() const { return int(m_characterEnds.size()); }

    void setBlinkCount(int count);
    int blinkCount() const { return m_blinks; }

    // Advances one step and returns the text to show.
    QString step();
    QString shown() const;

private:
    void grow();
    void shrink();

    QString m_fullTitle;
    QList<int> m_characterEnds; // UTF-16 offset just past each character
    int m_shownCharacters = 0;
    bool m_growing = true;
    int m_blinks = 0;
    int m_blinkStepsLeft = 0;
    bool m_blinkHidden = false;
};
