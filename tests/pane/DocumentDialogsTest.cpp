// A student goes from one document to the next and answers each document's questions with the
// mouse or the keyboard: every document gets its own few dialogs, however many came before and
// however they were closed. Real clicks go into the shown page, real keys into the dialogs.
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// How the reader closes a dialog.
enum class Closing { Enter, Escape, Mouse };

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

private:
    void look()
    {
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

    static QWidget *openDocumentDialog()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ModalDocumentDialog *>(window) && window->isVisible())
                return window;
        }
        return nullptr;
    }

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
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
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

private:
    void writeCourse();
    void clickParagraph();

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
    const QByteArray archived = page({}, "onclick", "alert('Верно!')");
    QVERIFY(TestFile::write(course + QStringLiteral("/Test/test.mht"),
                            "MIME-Version: 1.0\r\nContent-Type: multipart/related; "
                            "boundary=\"part\"; type=\"text/html\"\r\n\r\n--part\r\n"
                            "Content-Type: text/html; charset=utf-8\r\n"
                            "Content-Transfer-Encoding: 8bit\r\n"
                            "Content-Location: file:///C:/Kurs/Test/test.htm\r\n\r\n" +
                                archived + "\r\n--part--\r\n"));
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

ZERAN_WEB_TEST_MAIN(DocumentDialogsTest)
#include "DocumentDialogsTest.moc"
