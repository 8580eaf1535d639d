#include "navigation/pane/reading/DocumentFinder.h"

#include "navigation/pane/reading/FindBar.h"

#include <QShortcut>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

DocumentFinder::DocumentFinder(QWebEngineView *view)
    : QObject(view), m_view(view), m_bar(new FindBar(view))
{
    m_bar->hide();
    connect(m_bar, &FindBar::searchRequested, this, &DocumentFinder::find);
    connect(m_bar, &FindBar::closeRequested, this, &DocumentFinder::close);
    new QShortcut(QKeySequence::Find, view, this, &DocumentFinder::show);
    new QShortcut(QKeySequence(Qt::Key_F3), view, this, &DocumentFinder::next);
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), view, this, &DocumentFinder::previous);
}

void DocumentFinder::follow(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) {
                m_bar->showMatches(result.activeMatch(), result.numberOfMatches());
            });
}

void DocumentFinder::place()
{
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, m_view->height() - height, m_view->width(), height);
}

void DocumentFinder::show()
{
    place();
    m_bar->show();
    m_bar->raise();
    m_bar->focusField();
    if (!m_bar->text().isEmpty())
        find(m_bar->text(), false);
}

void DocumentFinder::close()
{
    m_bar->hide();
    m_view->page()->findText(QString());
    m_view->setFocus(Qt::OtherFocusReason);
}

void DocumentFinder::next()
{
    findAgain(false);
}

void DocumentFinder::previous()
{
    findAgain(true);
}

void DocumentFinder::findAgain(bool backward)
{
    // With nothing to find yet, the keys open the bar to type into.
    if (m_bar->isHidden() || m_bar->text().isEmpty())
        show();
    else
        find(m_bar->text(), backward);
}

void DocumentFinder::find(const QString &text, bool backward)
{
    m_view->page()->findText(text,
                             backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}
