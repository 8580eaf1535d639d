#include "components/RaisedLabel.h"

#include "components/BlinkTimer.h"

#include <QEvent>
#include <QPainter>

// Paints no background of its own, so its parent's face shows between the letters.
RaisedLabel::RaisedLabel(QWidget *parent) : QWidget(parent) {}

RaisedLabel::~RaisedLabel()
{
    BlinkTimer::instance().detach(this);
}

void RaisedLabel::setText(const QString &text)
{
    if (text == caption)
        return;
    caption = text;
    fitToText();
    update();
}

void RaisedLabel::setTextColor(const QColor &colour)
{
    if (colour == fontColour)
        return;
    const QColor before = currentColor();
    fontColour = colour;
    if (currentColor() != before)
        update();
}

void RaisedLabel::setBlinkColor(const QColor &colour)
{
    if (colour == blinkColour)
        return;
    const QColor before = currentColor();
    blinkColour = colour;
    if (currentColor() != before)
        update();
}

void RaisedLabel::setBlinking(bool on)
{
    if (on == blinking)
        return;
    const QColor before = currentColor();
    blinking = on;
    if (blinking) {
        BlinkTimer::instance().attach(this);
        blinkOn = BlinkTimer::instance().isOn();
    } else {
        BlinkTimer::instance().detach(this);
    }
    if (currentColor() != before)
        update();
}

void RaisedLabel::setBlinkOn(bool on)
{
    if (on == blinkOn)
        return;
    const QColor before = currentColor();
    blinkOn = on;
    if (currentColor() != before)
        update();
}

QColor RaisedLabel::currentColor() const
{
    return blinking && blinkOn ? blinkColour : fontColour;
}

QSize RaisedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(caption), metrics.height()};
}

void RaisedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = rect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(area.translated(1, 1), flags, caption);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(area.translated(-1, -1), flags, caption);
    painter.setPen(currentColor());
    painter.drawText(area, flags, caption);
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
