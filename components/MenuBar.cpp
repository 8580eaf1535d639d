#include "components/MenuBar.h"

#include <QStyleOptionMenuItem>

MenuBar::MenuBar(QWidget *parent) : QMenuBar(parent) {}

void MenuBar::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenuBar::initStyleOption(option, action);
    // The styles draw a chosen item as highlighted when it is also pressed, as an open menu's is.
    if (option->state & QStyle::State_Selected)
        option->state |= QStyle::State_Sunken;
}
