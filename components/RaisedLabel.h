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
    Q_PROPERTY(bool blinkOn READ isBlinkOn WRITE setBlinkOn)

public:
    explicit RaisedLabel(QWidget *parent = nullptr);
    ~RaisedLabel() override;

    QString text() const { return caption; }
    void setText(const QString &text);
    QColor textColor() const { return fontColour; }
    void setTextColor(const QColor &colour);
    QColor blinkColor() const { return blinkColour; }
    void setBlinkColor(const QColor &colour);
    bool isBlinking() const { return blinking; }
    void setBlinking(bool on);
    // In the on state the text is drawn in the blink colour, otherwise in the text colour.
    bool isBlinkOn() const { return blinkOn; }
    void setBlinkOn(bool on);

    QColor currentColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString caption;
    QColor fontColour{Qt::black};
    QColor blinkColour{Qt::black};
    bool blinking = false;
    bool blinkOn = false;
};
