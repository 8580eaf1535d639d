#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

// A small bar for finding a word in the document: a text field, previous and next, the count
// of matches, and a close button. Enter goes to the next match, Shift+Enter to the previous
// one, Esc closes the bar.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent = nullptr);

    QString text() const;
    // Puts the caret into the field with its text selected, for typing a new word at once.
    void focusField();
    // Shows "active of total" matches, or that there is none; active counts from 1.
    void showMatches(int active, int total);

signals:
    void searchRequested(const QString &text, bool backward);
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *addButton(const QString &text, const QString &name);

    QLineEdit *m_field = nullptr;
    QLabel *m_matches = nullptr;
};
