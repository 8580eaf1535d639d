#pragma once

#include <QObject>

class FindBar;
class QWebEnginePage;
class QWebEngineView;

// Finding a word in the document shown: the find bar along the foot of the view, and the keys
// of any document viewer (Ctrl+F, F3, Shift+F3), which work wherever the focus is in the window.
class DocumentFinder : public QObject
{
    Q_OBJECT

public:
    explicit DocumentFinder(QWebEngineView *view);

    FindBar *bar() const { return m_bar; }
    // Reports the matches of this page from now on; the pane calls it for every page it makes,
    // and a page may show several documents in turn.
    void follow(QWebEnginePage *page);
    // Keeps the bar along the foot of the view.
    void place();

public slots:
    void show();
    void close();
    void next();
    void previous();

private:
    void findAgain(bool backward);
    void find(const QString &text, bool backward);

    QWebEngineView *m_view;
    FindBar *m_bar;
};
