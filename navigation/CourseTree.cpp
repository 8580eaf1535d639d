#include "navigation/CourseTree.h"

#include <QKeyEvent>
#include <QMouseEvent>

CourseTree::CourseTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    hideSelectionWithoutFocus();
}

void CourseTree::addEntry(const QString &text, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(this, QStringList{text});
    item->setIcon(0, icon);
}

int CourseTree::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void CourseTree::mousePressEvent(QMouseEvent *event)
{
    m_leftButtonDown = event->button() == Qt::LeftButton;
    if (!itemAt(event->position().toPoint())) {
        // Below the items a click keeps the selection; the view alone would clear it.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CourseTree::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    const bool clicked = m_leftButtonDown && event->button() == Qt::LeftButton &&
                         viewport()->rect().contains(event->position().toPoint());
    m_leftButtonDown = false;
    if (clicked)
        emit entryChosen(selectedRow());
}

void CourseTree::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit entryChosen(selectedRow());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CourseTree::hideSelectionWithoutFocus()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}
