#include "navigation/pane/StuckPageWatch.h"

#include "navigation/pane/DocumentPage.h"

namespace {
// How long a page may load before it is asked whether its scripts still answer, and how long
// it then has to answer.
constexpr int defaultPatienceMs = 1000;
constexpr int defaultAnswerTimeMs = 300;
} // namespace

StuckPageWatch::StuckPageWatch(QObject *parent) : QObject(parent)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(defaultPatienceMs);
    m_answerTime.setSingleShot(true);
    m_answerTime.setInterval(defaultAnswerTimeMs);
    connect(&m_patience, &QTimer::timeout, this, &StuckPageWatch::lookAgain);
    connect(&m_answerTime, &QTimer::timeout, this, &StuckPageWatch::unanswered);
}

void StuckPageWatch::unanswered()
{
    // On a busy machine the page may have taken its document, or asked its reader, while its
    // answer was on the way: it is looked at again rather than let go with what it holds.
    if (m_page && (m_page->isAskingReader() || !m_page->isLoading())) {
        lookAgain();
        return;
    }
    m_page.clear();
    ++m_question;
    emit stuck();
}

void StuckPageWatch::watch(DocumentPage *page)
{
    m_page = page;
    ++m_question;
    m_answerTime.stop();
    m_patience.start();
}

void StuckPageWatch::lookAgain()
{
    if (!m_page)
        return;
    if (m_page->isAskingReader()) {
        m_patience.start();
        return;
    }
    if (!m_page->isLoading()) {
        // Whether its load went well or not, a page at the document took it.
        const bool taken = m_page->url().adjusted(QUrl::RemoveFragment) ==
                           m_page->document().adjusted(QUrl::RemoveFragment);
        m_page.clear();
        if (!taken)
            emit stuck();
        return;
    }
    const quint64 question = ++m_question;
    m_page->evaluate(QStringLiteral("0"), this,
                     [this, question](const QVariant &) { answered(question); });
    m_answerTime.start();
}

void StuckPageWatch::answered(quint64 question)
{
    // An answer to a question of an earlier load tells nothing of this one.
    if (question != m_question)
        return;
    m_answerTime.stop();
    m_patience.start();
}
