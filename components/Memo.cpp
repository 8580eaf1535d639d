/*
 * Shows read-only centred text whose background follows the keyboard focus. The document is the
 * only store of the text: setLines() writes one block per line and lines() reads the blocks back.
 * The constructor, the colour setters and the focus events all go through showBackground().
 */
#include "components/Memo.h"

#include <QTextBlock>
#include <QTextCursor>

Memo::Memo(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    showBackground();
}

QStringList Memo::lines() const
{
    // A document has at least one block, so an empty memo gives a list with one empty string, not
    // an empty list.
    QStringList result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result.append(block.text());
    return result;
}

void Memo::setLines(const QStringList &lines)
{
    if (lines == this->lines())
        return;
    setPlainText(lines.join(QLatin1Char('\n')));
    // Centring comes after the text is set, so that the selection covers every new block; merging
    // changes the alignment and leaves other block properties as they are.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void Memo::setUnfocusedColor(const QColor &colour)
{
    if (colour == m_unfocused)
        return;
    m_unfocused = colour;
    showBackground();
}

void Memo::setFocusedColor(const QColor &colour)
{
    if (colour == m_focused)
        return;
    m_focused = colour;
    showBackground();
}

void Memo::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    showBackground();
}

void Memo::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    showBackground();
}

void Memo::showBackground()
{
    QPalette colours = palette();
    // Reads the focus state itself, so a colour set at any time shows at once if it is the one in
    // use.
    colours.setColor(QPalette::Base, hasFocus() ? m_focused : m_unfocused);
    setPalette(colours);
}
