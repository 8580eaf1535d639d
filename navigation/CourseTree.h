#pragma once

#include <QTreeWidget>

// A tree of course entries. It reports a click with the left mouse button after the click has
// selected the item under the pointer; moving the selection with the keyboard reports nothing.
// A click below the items leaves the selection as it is and is reported all the same.
class CourseTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CourseTree(QWidget *parent = nullptr);

    void addEntry(const QString &text, const QIcon &icon);
    // The row of the selected entry, or -1 when nothing is selected.
    int selectedRow() const;

signals:
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void hideSelectionWithoutFocus();

    bool leftButtonDown = false;
};
