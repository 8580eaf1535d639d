#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class DocumentPage;

// Tells when a page that was given the next document does not take it: the page is still
// loading after a while and its scripts do not answer a question either, as when a script of
// the document before never returns; or the page stopped loading and shows another document,
// as when the document before would not be left. A page that is merely slow answers and is
// waited for, as is a page that asks its reader something.
class StuckPageWatch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int patience READ patience WRITE setPatience)
    Q_PROPERTY(int answerTime READ answerTime WRITE setAnswerTime)

public:
    explicit StuckPageWatch(QObject *parent = nullptr);

    int patience() const { return m_patience.interval(); }
    void setPatience(int milliseconds) { m_patience.setInterval(milliseconds); }
    int answerTime() const { return m_answerTime.interval(); }
    void setAnswerTime(int milliseconds) { m_answerTime.setInterval(milliseconds); }

    // The page was given a document to load.
    void watch(DocumentPage *page);

signals:
    void stuck();

private:
    void lookAgain();
    void unanswered();
    void answered(quint64 question);

    QPointer<DocumentPage> m_page;
    QTimer m_patience;
    QTimer m_answerTime;
    quint64 m_question = 0;
};
