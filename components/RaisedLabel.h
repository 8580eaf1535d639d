#pragma once

#include <QColor>
#include <QWidget>

// A caption drawn as raised text over a transparent background, as wide and as high as its
// text needs. While it blinks, the process-wide BlinkTimer switches it between its text colour
// and its blink colour.
class RaisedLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor blinkColor READ blinkColor WRITE setBlinkColor)
    Q_PROPERTY(bool blinking READ isBlinking WRITE setBlinking)

public:
    explicit RaisedLabel(QWidget *parent = nullptr);

    QString text() const { return m_caption; }
    void setText(const QString &text);
    QColor textColor() const { return m_textColour; }
    void setTextColor(const QColor &colour);
    QColor blinkColor() const { return m_blinkColour; }
    void setBlinkColor(const QColor &colour);
    bool isBlinking() const { return m_blinking; }
    void setBlinking(bool on);
    // In the on state a blinking caption is drawn in the blink colour, otherwise in the text
    // colour. Repaints only when the colour it shows changes.
    void setBlinkOn(bool on);

    QColor currentColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();
    void repaintIfChanged(const QColor &before);

    QString m_caption;
    QColor m_textColour{Qt::black};
    QColor m_blinkColour{Qt::black};
    bool m_blinking = false;
    bool m_blinkOn = false;
};
