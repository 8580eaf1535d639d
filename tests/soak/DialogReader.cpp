#include "soak/DialogReader.h"

#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "soak/DocumentRequestLedger.h"
#include "soak/RandomUser.h"
#include "support/CloseButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QWebEngineView>

#include <cstdio>

namespace {
constexpr int lookEveryMs = 25;
// One dialog in six is left open a while before the reader closes it: a question shortly, as the
// rest of the program waits for it, a document's dialog up to a few seconds, as a reader reads
// its page.
constexpr int leftOpenOneIn = 6;
constexpr int leastOpenMs = 200;
constexpr int mostOpenMs = 1000;
constexpr int mostOpenOfDocumentMs = 2500;
// A key or click that comes while the dialog is still being shown may go unheard: the reader
// tries again.
constexpr int tryAgainAfterMs = 500;
// How long a dialog may stay once the reader closed it: a document dialog's page has a second
// to give its return value.
constexpr int closingTimeMs = 10000;
// A dialog goes with its document, at once.
constexpr int endingTimeMs = 3000;
// A document chosen goes on to the pane within the pane's pace (a fifth of a second): a pane that
// goes on from a dialog's document long after the last choice did so by itself. Told only when
// the reader looked in time to see when.
constexpr int choiceGoesOnWithinMs = 1000;
constexpr int lookedInTimeMs = 4 * lookEveryMs;
// Where the dialog pages of the soak's course have their button.
constexpr QPoint pageButton(40, 40);

const QString modalDialog = QStringLiteral("modal dialog");
const QString modelessDialog = QStringLiteral("modeless dialog");
} // namespace

DialogReader::DialogReader(RandomUser &user, DocumentRequestLedger &ledger, DocumentPane *pane,
                           quint32 seed, Failure failed)
    : m_user(user), m_ledger(ledger), m_pane(pane), m_failed(std::move(failed)), m_random(seed)
{
    m_clock.start();
    m_sinceLook.start();
    m_sinceChoice.start();
    connect(pane, &DocumentPane::documentRequested, this, [this] { m_sinceChoice.restart(); });
    connect(&m_timer, &QTimer::timeout, this, &DialogReader::look);
    m_timer.start(lookEveryMs);
}

QList<QWidget *> DialogReader::shownDialogs()
{
    QList<QWidget *> dialogs;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const bool ofDocument = qobject_cast<QMessageBox *>(window) ||
                                qobject_cast<QInputDialog *>(window) ||
                                qobject_cast<ModalDocumentDialog *>(window);
        if (ofDocument && window->isVisible())
            dialogs << window;
    }
    return dialogs;
}

bool DialogReader::anyShown()
{
    return !shownDialogs().isEmpty();
}

QString DialogReader::kindOf(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->buttons().size() == 1 ? QStringLiteral("alert") : QStringLiteral("confirm");
    if (qobject_cast<QInputDialog *>(dialog))
        return QStringLiteral("prompt");
    // The soak's course shows its modeless dialogs' page alone as "hint.htm".
    auto *ofDocument = static_cast<ModalDocumentDialog *>(dialog);
    return ofDocument->page()->document().fileName() == QStringLiteral("hint.htm") ? modelessDialog
                                                                                   : modalDialog;
}

QString DialogReader::nameOf(Closing closing)
{
    switch (closing) {
    case Closing::Enter:
        return QStringLiteral("Enter");
    case Closing::Escape:
        return QStringLiteral("Escape");
    case Closing::Mouse:
        return QStringLiteral("the mouse on its button");
    case Closing::CloseButton:
        return QStringLiteral("the close button");
    }
    return {};
}

void DialogReader::look()
{
    m_lookedInTime = m_sinceLook.restart() <= lookedInTimeMs;
    forgetGone();
    for (QWidget *dialog : shownDialogs()) {
        const bool known =
            std::any_of(m_visits.cbegin(), m_visits.cend(),
                        [dialog](const Visit &visit) { return visit.dialog == dialog; });
        if (!known)
            notice(dialog);
    }
    // A script dialog is modal to the whole program: the windows below it take no input.
    QWidget *reachable = QApplication::activeModalWidget();
    for (Visit &visit : m_visits) {
        if (!visit.dialog || !visit.dialog->isVisible())
            continue;
        if (visit.paneWentOnAt < 0 && paneWentOn(visit))
            paneHasGoneOn(visit);
        if (!reachable || visit.dialog == reachable)
            actOn(visit);
        checkDeadlines(visit);
    }
}

void DialogReader::forgetGone()
{
    for (auto visit = m_visits.begin(); visit != m_visits.end();) {
        if (visit->dialog && visit->dialog->isVisible()) {
            ++visit;
            continue;
        }
        ++m_seen[visit->kind];
        if (visit->firstTry >= 0)
            ++m_closedWith[nameOf(visit->closing)];
        else if (visit->paneWentOnAt >= 0 || paneWentOn(*visit))
            ++m_wentWithDocument;
        else
            ++m_wentOtherwise;
        m_ledger.record(QStringLiteral("dialog gone: ") + visit->kind);
        visit = m_visits.erase(visit);
    }
}

void DialogReader::notice(QWidget *dialog)
{
    static const Closing scriptClosings[] = {Closing::Enter, Closing::Escape, Closing::Mouse,
                                             Closing::CloseButton};
    // A document dialog has no button of the program's: Escape, the close button, or the
    // button on its page.
    static const Closing documentClosings[] = {Closing::Escape, Closing::Mouse,
                                               Closing::CloseButton};
    const bool ofDocument = qobject_cast<ModalDocumentDialog *>(dialog);
    Visit visit;
    visit.dialog = dialog;
    visit.kind = kindOf(dialog);
    visit.page = m_pane->page();
    visit.document = static_cast<DocumentPage *>(m_pane->page())->document();
    visit.closing = ofDocument
                        ? documentClosings[m_random.bounded(int(std::size(documentClosings)))]
                        : scriptClosings[m_random.bounded(int(std::size(scriptClosings)))];
    const qint64 now = m_clock.elapsed();
    visit.closeAt = now;
    if (!m_hurried && m_random.bounded(leftOpenOneIn) == 0) {
        const int openMs =
            m_random.bounded(leastOpenMs, ofDocument ? mostOpenOfDocumentMs : mostOpenMs);
        visit.closeAt = now + openMs;
        ++m_leftOpen;
        if (m_random.bounded(2) == 0)
            visit.chooseAt = now + m_random.bounded(openMs);
    }
    m_ledger.dialogShown(visit.kind);
    m_visits << visit;
}

bool DialogReader::paneWentOn(const Visit &visit) const
{
    // The pane shows another document in the page, or a page of its own.
    return m_pane->page() != visit.page ||
           static_cast<DocumentPage *>(m_pane->page())->document() != visit.document;
}

void DialogReader::paneHasGoneOn(Visit &visit)
{
    visit.paneWentOnAt = m_clock.elapsed();
    // Only a document chosen takes the document with its dialog away.
    if (m_lookedInTime && m_sinceChoice.elapsed() > choiceGoesOnWithinMs) {
        visit.failed = true;
        m_failed(QStringLiteral("the pane let the page of %1 go under its open %2, with no "
                                "document chosen")
                     .arg(visit.document.toString(), visit.kind));
    }
}

void DialogReader::actOn(Visit &visit)
{
    const qint64 now = m_clock.elapsed();
    if (!m_hurried && visit.chooseAt >= 0 && now >= visit.chooseAt) {
        visit.chooseAt = -1;
        // From the event loop, as the choice runs the waiting events: a dialog that comes up
        // meanwhile gets the reader's attention like any other.
        QTimer::singleShot(0, this, &DialogReader::chooseDocument);
    }
    // Once the pane has gone on to another document, the dialog is the program's to end.
    const bool endedByProgram = visit.paneWentOnAt >= 0 && !visit.failed;
    if (!endedByProgram && (m_hurried || now >= visit.closeAt) &&
        (visit.lastTry < 0 || now - visit.lastTry >= tryAgainAfterMs))
        tryToClose(visit);
}

void DialogReader::chooseDocument()
{
    ++m_chosenWhileOpen;
    m_ledger.record(QStringLiteral("while a dialog is open: ") +
                    RandomUser::nameOf(m_user.chooseDocument(m_random)));
}

void DialogReader::tryToClose(Visit &visit)
{
    const qint64 now = m_clock.elapsed();
    if (visit.firstTry < 0) {
        visit.firstTry = now;
        m_ledger.record(
            QStringLiteral("closing the %1 with %2").arg(visit.kind, nameOf(visit.closing)));
    }
    visit.lastTry = now;
    if (qobject_cast<ModalDocumentDialog *>(visit.dialog))
        closeDocumentDialog(visit.dialog, visit.closing);
    else
        closeScriptDialog(visit.dialog, visit.closing);
}

void DialogReader::closeScriptDialog(QWidget *dialog, Closing closing)
{
    QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    switch (closing) {
    case Closing::Enter:
        QTest::keyClick(keys, Qt::Key_Return);
        return;
    case Closing::Escape:
        QTest::keyClick(keys, Qt::Key_Escape);
        return;
    case Closing::Mouse: {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                buttons << button;
        }
        if (buttons.isEmpty())
            return;
        QAbstractButton *button = buttons[m_random.bounded(int(buttons.size()))];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return;
    }
    case Closing::CloseButton:
        CloseButton::press(dialog);
        return;
    }
}

void DialogReader::closeDocumentDialog(QWidget *dialog, Closing closing)
{
    switch (closing) {
    case Closing::Enter:
    case Closing::Escape: {
        QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(keys, Qt::Key_Escape);
        return;
    }
    case Closing::Mouse: {
        // The page's own button closes the dialog through the page, once it is drawn.
        auto *view = dialog->findChild<QWebEngineView *>();
        if (view && view->focusProxy())
            QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, pageButton);
        return;
    }
    case Closing::CloseButton:
        CloseButton::press(dialog);
        return;
    }
}

void DialogReader::checkDeadlines(Visit &visit)
{
    if (visit.failed)
        return;
    const qint64 now = m_clock.elapsed();
    if (visit.firstTry >= 0 && now - visit.firstTry > closingTimeMs) {
        visit.failed = true;
        m_failed(QStringLiteral("a %1 closed with %2 was still open %3 s later")
                     .arg(visit.kind, nameOf(visit.closing))
                     .arg(closingTimeMs / 1000));
    } else if (visit.paneWentOnAt >= 0 && now - visit.paneWentOnAt > endingTimeMs) {
        visit.failed = true;
        m_failed(QStringLiteral("a %1 of %2 was still open %3 s after the pane had gone on to %4")
                     .arg(visit.kind, visit.document.toString())
                     .arg(endingTimeMs / 1000)
                     .arg(static_cast<DocumentPage *>(m_pane->page())->document().toString()));
    }
}

void DialogReader::report() const
{
    QStringList seen;
    for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it)
        seen << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    QStringList closed;
    for (auto it = m_closedWith.cbegin(); it != m_closedWith.cend(); ++it)
        closed << QStringLiteral("%1 with %2").arg(it.value()).arg(it.key());
    std::printf("dialogs: %s\n", qPrintable(seen.join(QStringLiteral(", "))));
    std::printf("  closed by the reader: %s\n", qPrintable(closed.join(QStringLiteral(", "))));
    std::printf("  left open a while %d times, a document chosen meanwhile %d times; gone with "
                "their document %d, gone otherwise (taken by the next dialog) %d\n",
                m_leftOpen, m_chosenWhileOpen, m_wentWithDocument, m_wentOtherwise);
}
