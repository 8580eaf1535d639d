#pragma once

#include <QColor>
#include <QStringList>
#include <QTextEdit>

// Fixed lines of text, centred and wrapped at the memo's width: read-only, yet the reader can
// select and copy them. Its background is one colour while it has the keyboard focus and
// another while it does not. A flat, raised bevel frames it.
class Memo : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(QColor unfocusedColor READ unfocusedColor WRITE setUnfocusedColor)
    Q_PROPERTY(QColor focusedColor READ focusedColor WRITE setFocusedColor)

public:
    explicit Memo(QWidget *parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList &lines);
    QColor unfocusedColor() const { return m_unfocused; }
    void setUnfocusedColor(const QColor &colour);
    QColor focusedColor() const { return m_focused; }
    void setFocusedColor(const QColor &colour);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showBackground();

    QColor m_unfocused{255, 251, 240};
    QColor m_focused{Qt::white};
};
