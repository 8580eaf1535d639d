// A student goes from one document to the next and answers each document's questions with the
// mouse or the keyboard: every document gets its own few dialogs, however many came before and
// however they were closed. Real clicks go into the shown page, real keys into the dialogs.
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "support/CloseButton.h"
#include "support/LoadWait.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// How the reader closes a dialog, or leaves it open to look at it first.
enum class Closing { Enter, Escape, Mouse, LeftOpen };

// The reader: closes each dialog that comes up, the way it was told, and counts them. It looks
// from a timer, as a dialog runs an event loop of its own while it waits.
class Reader : public QObject
{
public:
    Reader()
    {
        connect(&m_timer, &QTimer::timeout, this, &Reader::look);
        m_timer.start(100);
    }

    void closeWith(Closing closing) { m_closing = closing; }
    int seen() const { return m_seen; }
    // The last question of a document the reader saw and left open.
    const QPointer<QMessageBox> &leftOpen() const { return m_leftOpen; }
    int questionsLeftOpen() const { return m_questionsLeftOpen; }
    // Questions left open that the program did not end within a while, which the reader closed
    // then: while a question is open, the test waits inside its event loop.
    int questionsOutstaying() const { return m_questionsOutstaying; }

private:
    static constexpr int leftOpenAtMostMs = 10000;

    void look()
    {
        if (m_closing == Closing::LeftOpen) {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (question && question != m_leftOpen) {
                ++m_questionsLeftOpen;
                m_leftOpenSince.start();
            }
            m_leftOpen = question;
            if (question && m_leftOpenSince.hasExpired(leftOpenAtMostMs)) {
                ++m_questionsOutstaying;
                question->reject();
            }
            return;
        }
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            dialog = openDocumentDialog();
        if (!dialog || !dialog->isVisible())
            return;
        // A dialog is counted once; it is asked to close again until it has, as a key that
        // comes while it is still being shown may go unheard.
        if (dialog != m_last) {
            m_last = dialog;
            ++m_seen;
        }
        close(dialog);
    }

public:
    static QWidget *openDocumentDialog()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ModalDocumentDialog *>(window) && window->isVisible())
                return window;
        }
        return nullptr;
    }

private:
    void close(QWidget *dialog)
    {
        QWidget *keys = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        // A document's own dialog has no buttons of the program's: the keyboard closes it with
        // Escape, the mouse with the window's close button.
        if (qobject_cast<ModalDocumentDialog *>(dialog)) {
            if (m_closing == Closing::Mouse)
                dialog->close();
            else
                QTest::keyClick(keys, Qt::Key_Escape);
            return;
        }
        switch (m_closing) {
        case Closing::Enter:
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        case Closing::Escape:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case Closing::Mouse:
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                QAbstractButton *button = box->buttons().constFirst();
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            } else {
                QTest::keyClick(keys, Qt::Key_Escape);
            }
            break;
        case Closing::LeftOpen:
            break;
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
    QPointer<QMessageBox> m_leftOpen;
    QElapsedTimer m_leftOpenSince;
    int m_questionsLeftOpen = 0;
    int m_questionsOutstaying = 0;
    Closing m_closing = Closing::Enter;
    int m_seen = 0;
};

} // namespace

class DocumentDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyDocumentGetsItsDialogs_data();
    void everyDocumentGetsItsDialogs();
    void busyDialogClosedByTheReader_data();
    void busyDialogClosedByTheReader();
    void chainOfDialogsEndsWithItsDocument_data();
    void chainOfDialogsEndsWithItsDocument();
    void dialogAskedAsItLoadsWaitsForTheReader();
    void nextDocumentComesWhileAQuestionIsOpen_data();
    void nextDocumentComesWhileAQuestionIsOpen();
    void lessonLeftAsksForNothing();

private:
    void writeCourse();
    void clickParagraph();
    // Shows the document and clicks its paragraph once the page has drawn itself.
    void openAndClick(const QString &document);
    QVariant evaluate(const QString &script) const
    {
        return PageProbe::evaluate(m_fixture->page(), script);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<PaneFixture> m_fixture;
    DocumentPane *m_pane = nullptr;
    Reader m_reader;
};

// Six lessons and a laboratory work whose paragraph asks when clicked (on click or on mouse
// down), as quizzes of that time did, pages written for the old engine and modern ones, and the
// same pages saved as web archives.
void DocumentDialogsTest::writeCourse()
{
    const QString course = m_folder.path();
    QVERIFY(QDir().mkpath(course + QStringLiteral("/lek")));
    QVERIFY(QDir().mkpath(course + QStringLiteral("/lab")));
    QVERIFY(QDir().mkpath(course + QStringLiteral("/Test")));
    const auto page = [](const QByteArray &doctype, const QByteArray &event,
                         const QByteArray &call) {
        return doctype +
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=utf-8\"><title>Вопрос</title></head><body style=\"margin:0\">"
               "<p id=\"question\" style=\"height:200px;margin:0\" " +
               event + "=\"" + call + "\">Нажмите, чтобы ответить.</p></body></html>";
    };
    const QByteArray calls[] = {"alert('Верно!')", "confirm('Проверить ответ?')",
                                "prompt('Ваш ответ?', '4')",
                                "showModalDialog('answer.htm', null, 'dialogWidth:300px')"};
    for (int k = 0; k < 6; ++k) {
        const QByteArray doctype = k % 2 ? QByteArray() : QByteArray("<!DOCTYPE html>\n");
        const QByteArray event = k % 3 ? "onclick" : "onmousedown";
        QVERIFY(TestFile::write(course + QStringLiteral("/lek/%1.htm").arg(k + 1),
                                page(doctype, event, calls[k % 3])));
    }
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/1.htm"), page({}, "onclick", calls[3])));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/answer.htm"),
                            "<html><body><p>Ответ: 4</p></body></html>"));
    // A dialog whose page works a few seconds before it gives its return value, as a page that
    // checks a long answer did.
    QVERIFY(TestFile::write(
        course + QStringLiteral("/lab/2.htm"),
        page({}, "onclick", "window.answer = String(showModalDialog('busy.htm'))")));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/busy.htm"),
                            "<html><body onload=\"setTimeout(function () { var end = Date.now() + "
                            "3000; while (Date.now() < end) {} window.returnValue = 'поздно'; }, "
                            "300)\"><p>Проверка ответа…</p></body></html>"));
    // A dialog whose page opens the next dialog of the chain as soon as it is shown, or a little
    // later.
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/3.htm"),
                            page({}, "onclick", "showModalDialog('chain.htm')")));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/chain.htm"),
                            "<html><body onload=\"showModalDialog('chain.htm')\">"
                            "<p>Звено</p></body></html>"));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/4.htm"),
                            page({}, "onclick", "showModalDialog('chain-later.htm')")));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/chain-later.htm"),
                            "<html><body onload=\"setTimeout(function () { "
                            "showModalDialog('chain-later.htm'); }, 300)\"><p>Звено</p>"
                            "</body></html>"));
    // A laboratory work that opens its dialog as it loads, and goes on with the dialog's answer.
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/7.htm"),
                            "<html><body><p>Вопрос при входе</p><script>window.onload = "
                            "function () { window.answer = String(showModalDialog('answer.htm')); "
                            "};</script></body></html>"));
    // A lesson that asks for a dialog as soon as the reader leaves it, while the next lesson is
    // on its way.
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/5.htm"),
                            "<html><head><script>window.onbeforeunload = function () { "
                            "setTimeout(function () { showModelessDialog('answer.htm'); }, 0); };"
                            "</script></head><body><p>Уходя, спрашивает</p></body></html>"));
    const auto archive = [](const QByteArray &html) {
        return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"part\"; "
               "type=\"text/html\"\r\n\r\n--part\r\nContent-Type: text/html; charset=utf-8\r\n"
               "Content-Transfer-Encoding: 8bit\r\n"
               "Content-Location: file:///C:/Kurs/Test/test.htm\r\n\r\n" +
               html + "\r\n--part--\r\n";
    };
    QVERIFY(TestFile::write(course + QStringLiteral("/Test/test.mht"),
                            archive(page({}, "onclick", "alert('Верно!')"))));
    // Tickets and a laboratory work that greet the reader before their page has loaded.
    const QByteArray greeting =
        "<html><body><script>alert('Добро пожаловать!')</script><p>Приветствие</p></body></html>";
    QVERIFY(TestFile::write(course + QStringLiteral("/Test/welcome.mht"), archive(greeting)));
    QVERIFY(TestFile::write(course + QStringLiteral("/lab/6.htm"), greeting));
}

void DocumentDialogsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    writeCourse();
    m_fixture = std::make_unique<PaneFixture>(m_folder.path());
    m_pane = m_fixture->pane();
}

void DocumentDialogsTest::cleanupTestCase()
{
    m_fixture.reset();
}

void DocumentDialogsTest::clickParagraph()
{
    QWidget *input = m_pane->focusProxy();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(100, 100));
}

void DocumentDialogsTest::everyDocumentGetsItsDialogs_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("closed with Enter") << Closing::Enter;
    QTest::newRow("closed with Escape") << Closing::Escape;
    QTest::newRow("closed with the mouse") << Closing::Mouse;
}

// Every lesson, the laboratory work and the archive in a row, each asked three times and then
// once more, which shows nothing; then the first lesson again, which has its three once more.
void DocumentDialogsTest::everyDocumentGetsItsDialogs()
{
    QFETCH(Closing, closing);
    m_reader.closeWith(closing);
    QStringList documents;
    for (int k = 1; k <= 6; ++k)
        documents << QStringLiteral("lek/%1.htm").arg(k);
    documents << QStringLiteral("lab/1.htm") << QStringLiteral("Test/test.mht")
              << QStringLiteral("lek/1.htm");
    for (const QString &document : std::as_const(documents)) {
        QVERIFY(m_fixture->open(m_folder.path() + QLatin1Char('/') + document));
        // A page takes clicks once it has drawn itself; on a busy machine that comes a little
        // after its load ends.
        QVERIFY(PageProbe::evaluate(m_fixture->page(), QStringLiteral("document.readyState"))
                    .toString() == QStringLiteral("complete"));
        QTest::qWait(300);
        const int before = m_reader.seen();
        for (int turn = 1; turn <= DocumentPage::dialogsAllowed; ++turn) {
            clickParagraph();
            QVERIFY2(Wait::until([&] { return m_reader.seen() == before + turn; }, 20000),
                     qPrintable(QStringLiteral("%1: dialog %2 of %3 did not show")
                                    .arg(document)
                                    .arg(turn)
                                    .arg(DocumentPage::dialogsAllowed)));
            QVERIFY(Wait::until([] { return !QApplication::activeModalWidget(); }, 5000));
            QVERIFY(Wait::until([this] { return !m_pane->modalDialog(); }, 5000));
        }
        clickParagraph();
        QTest::qWait(500);
        QCOMPARE(m_reader.seen(), before + DocumentPage::dialogsAllowed);
    }
}

void DocumentDialogsTest::openAndClick(const QString &document)
{
    QVERIFY(m_fixture->open(m_folder.path() + QLatin1Char('/') + document));
    QVERIFY(evaluate(QStringLiteral("document.readyState")).toString() ==
            QStringLiteral("complete"));
    QTest::qWait(300);
    clickParagraph();
}

void DocumentDialogsTest::busyDialogClosedByTheReader_data()
{
    QTest::addColumn<int>("presses");
    QTest::newRow("close button pressed once") << 1;
    QTest::newRow("close button pressed twice") << 2;
}

// The reader closes a dialog whose page is busy, once or twice in a row: the dialog goes, the
// calling script goes on without a value, and what the page says later reaches no one.
void DocumentDialogsTest::busyDialogClosedByTheReader()
{
    QFETCH(int, presses);
    m_reader.closeWith(Closing::LeftOpen);
    openAndClick(QStringLiteral("lab/2.htm"));
    QVERIFY(Wait::until([this] { return m_pane->modalDialog(); }, 20000));
    const QPointer<ModalDocumentDialog> dialog = m_pane->modalDialog();
    QVERIFY(Wait::until(
        [&] {
            return dialog && PageProbe::evaluate(dialog->page(), QStringLiteral("document."
                                                                                "readyState"))
                                     .toString() == QStringLiteral("complete");
        },
        20000));
    // Busy: its page no longer answers at once.
    QVERIFY(Wait::until(
        [&] {
            return dialog &&
                   !PageProbe::evaluate(dialog->page(), QStringLiteral("true"), 100).toBool();
        },
        10000));
    QVERIFY(Wait::until([&] { return dialog && dialog->isVisible(); }, 5000));
    for (int press = 0; press < presses; ++press)
        CloseButton::press(dialog);
    QVERIFY(Wait::until([&] { return !dialog; }, 10000));
    QVERIFY(Wait::until(
        [this] {
            return evaluate(QStringLiteral("typeof window.answer")) == QStringLiteral("string");
        },
        10000));
    QCOMPARE(evaluate(QStringLiteral("window.answer")).toString(), QStringLiteral("undefined"));
}

void DocumentDialogsTest::chainOfDialogsEndsWithItsDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("the next opened at once") << "lab/3.htm";
    QTest::newRow("the next opened a little later") << "lab/4.htm";
}

// A dialog opens the next one of a chain whenever it is shown; the reader chooses another lesson
// while the chain goes on. No dialog of it is left over the lesson, however late it was asked for.
void DocumentDialogsTest::chainOfDialogsEndsWithItsDocument()
{
    QFETCH(QString, document);
    m_reader.closeWith(Closing::LeftOpen);
    const auto shown = [] {
        return Reader::openDocumentDialog() != nullptr;
    };
    for (int round = 0; round < 3; ++round) {
        openAndClick(document);
        QVERIFY(Wait::until(shown, 20000));
        QVERIFY(m_fixture->open(m_folder.path() + QStringLiteral("/lek/2.htm")));
        QVERIFY(Wait::until([&] { return !shown(); }, 1000));
        QVERIFY2(!Wait::until(shown, 1500), qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

// From a lesson, the reader opens a laboratory work whose dialog comes as it loads, and takes
// their time over the dialog. The work's page waits for the reader: the dialog stays, and so does
// the page, which is not taken for one whose script never returns; once the reader has closed the
// dialog, the work loads to its end with the dialog's answer.
void DocumentDialogsTest::dialogAskedAsItLoadsWaitsForTheReader()
{
    m_reader.closeWith(Closing::LeftOpen);
    QVERIFY(m_fixture->open(m_folder.path() + QStringLiteral("/lek/1.htm")));
    m_pane->openDocument(m_folder.path() + QStringLiteral("/lab/7.htm"));
    QVERIFY(Wait::until([this] { return m_pane->modalDialog(); }, 20000));
    const QPointer<ModalDocumentDialog> dialog = m_pane->modalDialog();
    QWebEnginePage *const page = m_pane->page();
    QVERIFY(!Wait::until([&] { return !dialog || m_pane->page() != page; }, 3000));
    // The load that waited on the dialog is the one that ends.
    QSignalSpy loaded(m_pane, &QWebEngineView::loadFinished);
    CloseButton::press(dialog);
    QVERIFY(Wait::until([&] { return !loaded.isEmpty() && loaded.last().at(0).toBool(); }, 20000));
    QCOMPARE(m_pane->page(), page);
    QCOMPARE(evaluate(QStringLiteral("typeof window.answer")).toString(), QStringLiteral("string"));
}

void DocumentDialogsTest::nextDocumentComesWhileAQuestionIsOpen_data()
{
    QTest::addColumn<QString>("greeting");
    QTest::newRow("tickets") << "Test/welcome.mht";
    QTest::newRow("laboratory work, in the lesson's page") << "lab/6.htm";
}

// From a lesson, the reader asks for a document that greets the reader before its page has
// loaded, and right after it for a lesson: the lesson comes while the greeting is still open, in
// a page of its own. The greeting goes with its document, and the lesson shows.
void DocumentDialogsTest::nextDocumentComesWhileAQuestionIsOpen()
{
    QFETCH(QString, greeting);
    m_reader.closeWith(Closing::LeftOpen);
    QVERIFY(m_fixture->open(m_folder.path() + QStringLiteral("/lek/1.htm")));
    const int questionsBefore = m_reader.questionsLeftOpen();
    const int outstayingBefore = m_reader.questionsOutstaying();
    QVERIFY(LoadWait::after(m_pane, [&] {
        m_pane->openDocument(m_folder.path() + QLatin1Char('/') + greeting);
        m_pane->openDocument(m_folder.path() + QStringLiteral("/lek/2.htm"));
    }));
    QVERIFY(Wait::until(
        [this] {
            return PageProbe::text(m_fixture->page(), 1000)
                .contains(QStringLiteral("Нажмите, чтобы ответить."));
        },
        20000));
    QCOMPARE(m_reader.questionsLeftOpen(), questionsBefore + 1);
    QCOMPARE(m_reader.questionsOutstaying(), outstayingBefore);
    QVERIFY(Wait::until([this] { return m_reader.leftOpen().isNull(); }, 5000));
    QVERIFY(!QApplication::activeModalWidget());
}

// A lesson asks for a dialog as the reader leaves it, in the page that the next lesson is on its
// way to: the next lesson shows, and no dialog of the one before over it.
void DocumentDialogsTest::lessonLeftAsksForNothing()
{
    m_reader.closeWith(Closing::LeftOpen);
    const auto shown = [] {
        return Reader::openDocumentDialog() != nullptr;
    };
    for (int round = 0; round < 3; ++round) {
        QVERIFY(m_fixture->open(m_folder.path() + QStringLiteral("/lab/5.htm")));
        QVERIFY(m_fixture->open(m_folder.path() + QStringLiteral("/lek/2.htm")));
        QVERIFY2(!Wait::until(shown, 1500), qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

ZERAN_WEB_TEST_MAIN(DocumentDialogsTest)
#include "DocumentDialogsTest.moc"
