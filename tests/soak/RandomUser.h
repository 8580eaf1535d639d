#pragma once

#include "support/MainWindowParts.h"

#include <QMap>
#include <QRandomGenerator>

#include <functional>

class CourseTree;
class QWidget;
class TForm1;

// A user who does one random thing after another in the main window, as fast as events allow:
// clicks entries of the shown tree and the empty space below them, clicks into the document
// (where the soak's course asks its questions), at once or once it has read the document shown,
// switches the tab pages, chooses the tickets, the
// tests and the About window, closes the About window, and maximizes or restores the main
// window. Never "Выход".
class RandomUser
{
public:
    enum class Action {
        ClickEntry,
        ClickEmptySpace,
        ClickDocument,
        AnswerDocument,
        SwitchPage,
        Tickets,
        Tests,
        ShowAbout,
        HideAbout,
        MaximizeOrRestore
    };

    // read waits until the pane shows the document asked for last.
    RandomUser(TForm1 &window, QWidget &about, quint32 seed, std::function<void()> read);

    Action act();
    // Chooses a document with the menu or the shown tree, the choice made by random: what the
    // reader does while a dialog is open, apart from the run's own sequence of actions. Runs the
    // waiting events.
    Action chooseDocument(QRandomGenerator &random);
    const QMap<Action, int> &done() const { return m_done; }
    int actionsDone() const { return m_actionsDone; }
    static QString nameOf(Action action);

private:
    Action pick();
    void perform(Action action);
    CourseTree *shownTree() const;
    void clickEntry();
    void clickEmptySpace();
    void clickDocument();
    void switchPage();
    void maximizeOrRestore();

    TForm1 &m_window;
    const MainWindowParts m_parts;
    QWidget &m_about;
    const std::function<void()> m_read;
    QRandomGenerator m_random;
    QMap<Action, int> m_done;
    int m_actionsDone = 0;
};
