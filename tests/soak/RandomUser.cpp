#include "soak/RandomUser.h"

#include "navigation/CourseTree.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/main.h"
#include "soak/WindowClick.h"
#include "support/TreeClicks.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
using Action = RandomUser::Action;

// How often each action comes, relative to the others: mostly what a student does most.
const std::pair<Action, int> weights[] = {
    {Action::ClickEntry, 40},   {Action::ClickEmptySpace, 6},
    {Action::ClickDocument, 6}, {Action::AnswerDocument, 8},
    {Action::SwitchPage, 12},   {Action::Tickets, 8},
    {Action::Tests, 8},         {Action::ShowAbout, 6},
    {Action::HideAbout, 6},     {Action::MaximizeOrRestore, 6},
};

// The ways of choosing a document.
const Action choices[] = {Action::ClickEntry, Action::Tickets, Action::Tests};
} // namespace

RandomUser::RandomUser(TForm1 &window, QWidget &about, quint32 seed, std::function<void()> read)
    : m_window(window), m_parts(window), m_about(about), m_read(std::move(read)), m_random(seed)
{}

RandomUser::Action RandomUser::act()
{
    const Action action = pick();
    perform(action);
    ++m_done[action];
    ++m_actionsDone;
    return action;
}

RandomUser::Action RandomUser::chooseDocument(QRandomGenerator &random)
{
    const Action choice = choices[random.bounded(int(std::size(choices)))];
    if (choice == Action::ClickEntry) {
        // Through the window system, which refuses it while a script dialog is open.
        CourseTree *tree = shownTree();
        const int row = random.bounded(tree->topLevelItemCount());
        WindowClick::at(tree->viewport(), tree->visualItemRect(tree->topLevelItem(row)).center());
    } else {
        perform(choice);
    }
    ++m_done[choice];
    ++m_actionsDone;
    return choice;
}

RandomUser::Action RandomUser::pick()
{
    int total = 0;
    for (const auto &[action, weight] : weights)
        total += weight;
    int roll = m_random.bounded(total);
    for (const auto &[action, weight] : weights) {
        if (roll < weight)
            return action;
        roll -= weight;
    }
    return Action::ClickEntry;
}

void RandomUser::perform(Action action)
{
    switch (action) {
    case Action::ClickEntry:
        return clickEntry();
    case Action::ClickEmptySpace:
        return clickEmptySpace();
    case Action::ClickDocument:
        return clickDocument();
    case Action::AnswerDocument:
        m_read();
        return clickDocument();
    case Action::SwitchPage:
        return switchPage();
    case Action::Tickets:
        return m_parts.N2->trigger();
    case Action::Tests:
        return m_parts.N3->trigger();
    case Action::ShowAbout:
        return m_parts.N4->trigger();
    case Action::HideAbout:
        m_about.close();
        return;
    case Action::MaximizeOrRestore:
        return maximizeOrRestore();
    }
}

QString RandomUser::nameOf(Action action)
{
    switch (action) {
    case Action::ClickEntry:
        return QStringLiteral("tree entry clicked");
    case Action::ClickEmptySpace:
        return QStringLiteral("empty tree space clicked");
    case Action::ClickDocument:
        return QStringLiteral("document clicked");
    case Action::AnswerDocument:
        return QStringLiteral("document read, then clicked");
    case Action::SwitchPage:
        return QStringLiteral("tab page switched");
    case Action::Tickets:
        return QStringLiteral("tickets chosen");
    case Action::Tests:
        return QStringLiteral("tests chosen");
    case Action::ShowAbout:
        return QStringLiteral("About chosen");
    case Action::HideAbout:
        return QStringLiteral("About closed");
    case Action::MaximizeOrRestore:
        return QStringLiteral("maximized or restored");
    }
    return {};
}

CourseTree *RandomUser::shownTree() const
{
    return m_parts.PageControl1->currentIndex() == 0 ? m_parts.TreeView1 : m_parts.TreeView2;
}

void RandomUser::clickEntry()
{
    CourseTree *tree = shownTree();
    TreeClicks::row(tree, m_random.bounded(tree->topLevelItemCount()));
}

void RandomUser::clickEmptySpace()
{
    CourseTree *tree = shownTree();
    const QRect last = tree->visualItemRect(tree->topLevelItem(tree->topLevelItemCount() - 1));
    const int below = (last.bottom() + tree->viewport()->height()) / 2;
    TreeClicks::at(tree, QPoint(last.center().x(), below));
}

void RandomUser::clickDocument()
{
    // The engine's own widget takes the reader's input, once the pane has shown a page.
    QWidget *input = m_parts.Wb->focusProxy() ? m_parts.Wb->focusProxy() : m_parts.Wb;
    const int x = m_random.bounded(std::max(1, input->width()));
    const int y = m_random.bounded(std::max(1, input->height()));
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(x, y));
}

void RandomUser::switchPage()
{
    auto *tabs = m_parts.PageControl1->findChild<QTabBar *>();
    const int other = 1 - tabs->currentIndex();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
}

void RandomUser::maximizeOrRestore()
{
    if (m_window.isMaximized())
        m_window.showNormal();
    else
        m_window.showMaximized();
}
