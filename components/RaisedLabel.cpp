/*
 * Draws an embossed caption and keeps the widget the size of its text. Setters that can alter the
 * shown colour note currentColor() before the change and pass it to repaintIfChanged(). While
 * blinking, the shared timer's flipped signal drives setBlinkOn(). Changes of text or font go
 * through fitToText().
 */
#include "components/RaisedLabel.h"

#include "components/BlinkTimer.h"

#include <QEvent>
#include <QPainter>

// Paints no background of its own, so its parent's face shows between the letters.
RaisedLabel::RaisedLabel(QWidget *parent) : QWidget(parent) {}

void RaisedLabel::setText(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    fitToText();
    // Needed besides the resize, which does nothing when the new text happens to be as large as
    // the old one.
    update();
}

void RaisedLabel::setTextColor(const QColor &colour)
{
    const QColor before = currentColor();
    m_textColour = colour;
    repaintIfChanged(before);
}

void RaisedLabel::setBlinkColor(const QColor &colour)
{
    const QColor before = currentColor();
    m_blinkColour = colour;
    repaintIfChanged(before);
}

void RaisedLabel::setBlinking(bool on)
{
    // Also keeps the signal from being connected twice, which would call setBlinkOn() twice per
    // flip.
    if (on == m_blinking)
        return;
    // Must be read before m_blinking changes, as currentColor() depends on it.
    const QColor before = currentColor();
    BlinkTimer &timer = BlinkTimer::instance();
    m_blinking = on;
    if (on) {
        // In step with every other blinking caption.
        m_blinkOn = timer.isOn();
        connect(&timer, &BlinkTimer::flipped, this, &RaisedLabel::setBlinkOn);
    } else {
        disconnect(&timer, &BlinkTimer::flipped, this, &RaisedLabel::setBlinkOn);
    }
    repaintIfChanged(before);
}

void RaisedLabel::setBlinkOn(bool on)
{
    const QColor before = currentColor();
    m_blinkOn = on;
    repaintIfChanged(before);
}

void RaisedLabel::repaintIfChanged(const QColor &before)
{
    if (currentColor() != before)
        update();
}

QColor RaisedLabel::currentColor() const
{
    // m_blinkOn keeps its last value after blinking stops, so it counts only together with
    // m_blinking.
    return m_blinking && m_blinkOn ? m_blinkColour : m_textColour;
}

QSize RaisedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_caption), metrics.height()};
}

void RaisedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = rect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // The dark copy one pixel down and right and the light copy one pixel up and left form the
    // raised edges. The caption itself has to come last so that it covers both.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(area.translated(1, 1), flags, m_caption);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(area.translated(-1, -1), flags, m_caption);
    painter.setPen(currentColor());
    painter.drawText(area, flags, m_caption);
}

void RaisedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void RaisedLabel::fitToText()
{
    resize(sizeHint());
}
