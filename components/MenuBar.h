#pragma once

#include <QMenuBar>

// A menu bar whose chosen item is highlighted, by the keyboard (Alt and the arrows) or under the
// mouse, as desktop programs show it. Qt's own styles highlight only an item whose menu is open,
// and the items of this bar open no menu: they act at once.
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
