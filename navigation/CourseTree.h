#pragma once

#include <QTreeWidget>

// A tree of course entries. It reports the entry the reader chose, with its row: a click with the
// left mouse button after the click has selected the item under the pointer, or Enter on the
// selected entry, as every tree acts on its entry. Moving the selection with the arrow keys
// reports nothing. A click below the items leaves the selection as it is and is reported all
// the same.
class CourseTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CourseTree(QWidget *parent = nullptr);

    void addEntry(const QString &text, const QIcon &icon);
    // The row of the selected entry, or -1 when nothing is selected.
    int selectedRow() const;

signals:
    // The row of the selected entry when the reader chose, or -1 when nothing is selected.
    void entryChosen(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void hideSelectionWithoutFocus();

    bool m_leftButtonDown = false;
};
