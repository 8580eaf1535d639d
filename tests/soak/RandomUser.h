#pragma once

#include "support/MainWindowParts.h"

#include <QMap>
#include <QRandomGenerator>

class CourseTree;
class QWidget;
class TForm1;

// A user who does one random thing after another in the main window, as fast as events allow:
// clicks entries of the shown tree and the empty space below them, switches the tab pages,
// chooses the tickets, the tests and the About window, closes the About window, and maximizes
// or restores the main window. Never "Выход".
class RandomUser
{
public:
    enum class Action {
        ClickEntry,
        ClickEmptySpace,
        SwitchPage,
        Tickets,
        Tests,
        ShowAbout,
        HideAbout,
        MaximizeOrRestore
    };

    RandomUser(TForm1 &window, QWidget &about, quint32 seed);

    Action act();
    const QMap<Action, int> &done() const { return m_done; }
    int actionsDone() const { return m_actionsDone; }
    static QString nameOf(Action action);

private:
    Action pick();
    void perform(Action action);
    CourseTree *shownTree() const;
    void clickEntry();
    void clickEmptySpace();
    void switchPage();
    void maximizeOrRestore();

    TForm1 &m_window;
    const MainWindowParts m_parts;
    QWidget &m_about;
    QRandomGenerator m_random;
    QMap<Action, int> m_done;
    int m_actionsDone = 0;
};
