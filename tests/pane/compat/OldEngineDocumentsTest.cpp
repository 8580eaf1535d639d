// Pages written for the old engine, shown in the real document pane: the program serves them
// made ready for today's engine, opens their modal dialogs, asks their questions in its own
// windows and says when parts of them cannot run. Modern pages are left as they are.
#include "navigation/pane/DocumentNotice.h"
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "navigation/pane/ScriptDialogs.h"
#include "navigation/pane/serving/DocumentRequestFilter.h"
#include "navigation/pane/serving/ProgramEndpoint.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestArchive.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Opens test documents in a real document pane and looks at the result from inside the page, by
// running small scripts through PageProbe. Loading and scripts go on by themselves, so the tests
// wait for a visible effect, often the JSON text a page leaves in window.report, before they
// compare. Most tests share one pane over the course folder; those that need files of their own or
// an unused pane build another PaneFixture.
const QString course = QStringLiteral(ZERAN_TEST_DATA "/old-engine-serving");
const QString constructs = QStringLiteral(ZERAN_TEST_DATA "/old-engine-course/lek");

// One construct page of each kind; each sets window.report to {construct: "ok" or what it saw}.
const char *const constructPages[] = {
    "events",    "all",      "styles",   "data",       "conditional",  "windows", "modal",
    "vml",       "sound",    "vbscript", "quiz",       "bad",          "modern",  "reads",
    "textrange", "handlers", "expandos", "word-sound", "media-written"};

// Keeps what the script dialogs that come up look like, and closes them.
class DialogWatcher : public QObject
{
public:
    // Looks for an open message box every 20 ms. Timer ticks also arrive while a modal box runs an
    // event loop of its own, so a box that holds up its caller is still found and closed.
    // Connecting by member function pointer works without Q_OBJECT, which this class does not
    // have.
    DialogWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogWatcher::look);
        m_timer.start(20);
    }

    // One entry for each box, as "title|text|button,button".
    QStringList seen;

private:
    void look()
    {
        // The cast gives null both when no modal widget is active and when the active one is not a
        // message box, so other dialogs are left alone.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_seen)
            return;
        // Remembered so that a box still active at the next tick is not listed twice.
        m_seen = box;
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        seen << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') +
                    buttons.join(QLatin1Char(','));
        // Closes the box without choosing an answer, so that whoever waits for it can go on; its
        // texts have to be taken before this.
        box->reject();
    }

    QTimer m_timer;
    // A QPointer turns null when the box is deleted, so a later box that happens to get the same
    // address still counts as new.
    QPointer<QMessageBox> m_seen;
};

} // namespace

// Qt Test calls initTestCase before the other slots, cleanupTestCase after them, and each _data
// slot before the test it feeds. The shared pane keeps the document of the previous test, so each
// test opens what it needs first.
class OldEngineDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void constructsBehaveAsInTheOldEngine_data();
    void constructsBehaveAsInTheOldEngine();
    void oldEnginePagesAreServedReady_data();
    void oldEnginePagesAreServedReady();
    void modernPagesAreLeftAsTheyAre();
    void archivesSavedTheOldWayRunTheirScripts();
    void modalDialogWaitsForTheReader_data();
    void modalDialogWaitsForTheReader();
    void choosingAnotherDocumentEndsTheDialog();
    void firstLessonsOriginIsMadeReady_data();
    void firstLessonsOriginIsMadeReady();
    void vbscriptIsNamedOnce_data();
    void vbscriptIsNamedOnce();
    void scriptDialogsAreTheProgramsOwn();

private:
    bool open(const QString &relative);
    QVariant evaluate(const QString &script);
    QJsonObject report();
    void startDialog(const QString &document);

    // Declared before m_savedFixture, so that it is destroyed after it: the folder must outlast
    // the pane that shows its files.
    QTemporaryDir m_saved;
    std::unique_ptr<PaneFixture> m_savedFixture;
    std::unique_ptr<PaneFixture> m_fixture;
    // Taken from m_fixture, so it is not to be used once cleanupTestCase has reset that.
    DocumentPane *m_pane = nullptr;
    // What lek/serving.htm reported, kept so that the rows of oldEnginePagesAreServedReady load
    // the page once between them.
    QJsonObject m_servingReport;
};

void OldEngineDocumentsTest::initTestCase()
{
    m_fixture = std::make_unique<PaneFixture>(course);
    m_pane = m_fixture->pane();
}

void OldEngineDocumentsTest::cleanupTestCase()
{
    m_fixture.reset();
    m_savedFixture.reset();
}

// Each construct page gives two rows: "events", for example, is opened as lek/events.htm and as
// Test/events.mht.
void OldEngineDocumentsTest::constructsBehaveAsInTheOldEngine_data()
{
    QTest::addColumn<QString>("document");
    for (const char *page : constructPages) {
        QTest::addRow("%s, lesson", page) << QStringLiteral("lek/%1.htm").arg(QLatin1String(page));
        QTest::addRow("%s, archive", page)
            << QStringLiteral("Test/%1.mht").arg(QLatin1String(page));
    }
}

// The constructs of old course pages, as lessons and as archives saved the old way: every probe
// of every page behaves as it did in the old engine.
void OldEngineDocumentsTest::constructsBehaveAsInTheOldEngine()
{
    QFETCH(QString, document);
    // The first row to run builds the folder and the later ones reuse it, so a single row can also
    // be run alone.
    if (!m_savedFixture) {
        QVERIFY(m_saved.isValid());
        const QString root = m_saved.path();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Test")));
        // The target must not exist yet: cp -r copies into a folder that is already there, which
        // would give lek/lek.
        QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), constructs,
                                                         root + QStringLiteral("/lek")}) == 0);
        for (const char *page : constructPages) {
            const QString name = QLatin1String(page) + QStringLiteral(".htm");
            QVERIFY(TestFile::write(root + QStringLiteral("/Test/%1.mht").arg(QLatin1String(page)),
                                    TestArchive::ofFolder(constructs, name)));
        }
        m_savedFixture = std::make_unique<PaneFixture>(root);
    }
    QVERIFY(m_savedFixture->open(m_saved.path() + QLatin1Char('/') + document));
    QString text;
    // The lambda leaves its last reading in text, so the report is at hand once the wait ends. A
    // report not yet set reads as an empty string and keeps the wait going.
    QVERIFY2(Wait::until(
                 [&] {
                     text = PageProbe::evaluate(m_savedFixture->page(),
                                                QStringLiteral("window.report"))
                                .toString();
                     return !text.isEmpty();
                 },
                 30000),
             "the page gave no report");
    // Gathers every probe that differs before failing, so one run shows them all, as in "first:
    // missing; second: 0".
    QStringList otherwise;
    const QJsonObject seen = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        if (it.value().toString() != QLatin1String("ok"))
            otherwise << it.key() + QStringLiteral(": ") + it.value().toString();
    }
    // Text that is not a JSON object parses to an empty one. The loop above would then find
    // nothing wrong, and the row would pass without a single probe.
    QVERIFY(!seen.isEmpty());
    QVERIFY2(otherwise.isEmpty(), qPrintable(otherwise.join(QStringLiteral("; "))));
}

bool OldEngineDocumentsTest::open(const QString &relative)
{
    return m_fixture->open(course + QLatin1Char('/') + relative);
}

QVariant OldEngineDocumentsTest::evaluate(const QString &script)
{
    return PageProbe::evaluate(m_pane->page(), script);
}

// Gives an empty object when no report comes within 20 seconds. The callers need no check of their
// own for that: each value they look up is then an empty string, which matches none they expect.
QJsonObject OldEngineDocumentsTest::report()
{
    QString text;
    Wait::until(
        [&] { return !(text = evaluate(QStringLiteral("window.report")).toString()).isEmpty(); },
        20000);
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

void OldEngineDocumentsTest::oldEnginePagesAreServedReady_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    QTest::newRow("conditional script runs in place") << "conditional script"
                                                      << "ran";
    QTest::newRow("script for other browsers does not") << "other browsers' script"
                                                        << "did not run";
    QTest::newRow("conditional style sheet") << "conditional style"
                                             << "rgb(1, 2, 3)";
    QTest::newRow("alpha filter") << "alpha filter"
                                  << "0.4";
    QTest::newRow("data island not shown") << "island shown"
                                           << "no";
    QTest::newRow("windows-1251 text") << "Cyrillic text"
                                       << "Урок старого образца";
    QTest::newRow("file named in another letter case") << "file in another letter case"
                                                       << "<quiz><item>3</item></quiz>";
    QTest::newRow("system file") << "system file"
                                 << "refused";
}

void OldEngineDocumentsTest::oldEnginePagesAreServedReady()
{
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    // While the report is empty the page is loaded again, so a row that got none does not decide
    // the rows after it.
    if (m_servingReport.isEmpty()) {
        QVERIFY(open(QStringLiteral("lek/serving.htm")));
        // The scheme shows that the program served the page itself; a page left alone is opened as
        // a local file, as modernPagesAreLeftAsTheyAre expects.
        QCOMPARE(m_pane->url().scheme(), QStringLiteral("zeran-course"));
        m_servingReport = report();
    }
    QCOMPARE(m_servingReport.value(probe).toString(), expected);
}

void OldEngineDocumentsTest::modernPagesAreLeftAsTheyAre()
{
    QVERIFY(open(QStringLiteral("lek/modern.htm")));
    QVERIFY(m_pane->url().isLocalFile());
    // Checks two things in one string: showModalDialog is not defined, so no layer was added, and
    // the page's conditional script did not run, so its comments were not resolved.
    QCOMPARE(evaluate(QStringLiteral("typeof window.showModalDialog + ' ' + "
                                     "(window.conditionalScript || 'no conditional script')"))
                 .toString(),
             QStringLiteral("undefined no conditional script"));
}

// An archive saved by the old browser: quoted-printable windows-1251, its parts named by the
// Windows paths they were saved from.
void OldEngineDocumentsTest::archivesSavedTheOldWayRunTheirScripts()
{
    QVERIFY(open(QStringLiteral("Test/test.mht")));
    QCOMPARE(m_pane->url().scheme(), QStringLiteral("zeran-archive"));
    const QJsonObject seen = report();
    QCOMPARE(seen.value(QStringLiteral("conditional script")).toString(), QStringLiteral("ran"));
    QCOMPARE(seen.value(QStringLiteral("layer")).toString(), QStringLiteral("function"));
}

// Opens the document, has its ask() function bring up the modal dialog and returns when the
// question can be read in it. The callers can then run scripts in the dialog's page.
void OldEngineDocumentsTest::startDialog(const QString &document)
{
    QVERIFY(open(document));
    // The call waits for the dialog; it is made from a timer so that the probe returns.
    evaluate(QStringLiteral("setTimeout(ask, 0); true"));
    QVERIFY(Wait::until([this] { return m_pane->modalDialog() != nullptr; }, 10000));
    // The dialog is there before its page has loaded, so its existence alone is not enough to go
    // on.
    QVERIFY(Wait::until(
        [this] {
            return PageProbe::text(m_pane->modalDialog()->page(), 1000)
                .contains(QStringLiteral("Сколько будет 2+2?"));
        },
        10000));
}

void OldEngineDocumentsTest::modalDialogWaitsForTheReader_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("lesson") << "lek/modal.htm";
    QTest::newRow("archive") << "Test/test.mht";
}

void OldEngineDocumentsTest::modalDialogWaitsForTheReader()
{
    QFETCH(QString, document);
    // From here two pages are in play: m_pane->page() is the caller, held in its script, and
    // modalDialog()->page() is the one that asks.
    startDialog(document);
    QCOMPARE(m_pane->modalDialog()->size(), QSize(320, 240));
    // The calling page waits: its script does not go on while the dialog is open.
    QVERIFY(!PageProbe::evaluate(m_pane->page(), QStringLiteral("window.asked === true"), 500)
                 .toBool());
    PageProbe::evaluate(m_pane->modalDialog()->page(), QStringLiteral("answer('четыре'); true"));
    QVERIFY(Wait::until([this] { return m_pane->modalDialog() == nullptr; }, 10000));
    // The dialog goes first and the calling script continues after it, so window.asked is waited
    // for and not read at once. Only then is window.result sure to be set by the returned call.
    QVERIFY(
        Wait::until([this] { return evaluate(QStringLiteral("window.asked")).toBool(); }, 10000));
    QCOMPARE(evaluate(QStringLiteral("window.result")).toString(), QStringLiteral("четыре"));
}

void OldEngineDocumentsTest::choosingAnotherDocumentEndsTheDialog()
{
    startDialog(QStringLiteral("lek/modal.htm"));
    // The old page's script is still waiting for an answer at this point, so opening the next
    // document must not depend on that script coming to an end.
    QVERIFY(open(QStringLiteral("lek/plain.htm")));
    QVERIFY(PageProbe::text(m_pane->page()).contains(QStringLiteral("Обычный урок")));
    QVERIFY(Wait::until([this] { return m_pane->modalDialog() == nullptr; }, 10000));
}

// The expected address follows the kind of lesson: a modern one is shown from disk and needs an
// empty file page, an old one is served and needs an empty page under zeran-course.
void OldEngineDocumentsTest::firstLessonsOriginIsMadeReady_data()
{
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("ready");
    QTest::newRow("lesson from disk")
        << "lek/modern.htm" << DocumentRequestFilter::emptyFileUrl().toString();
    QTest::newRow("old lesson, served")
        << "lek/plain.htm"
        << QStringLiteral("zeran-course://course") + ProgramEndpoint::emptyPagePath();
}

// Before the first lesson, the pane loads an empty document of the lesson's origin, so that the
// renderer for it is there when the reader asks.
void OldEngineDocumentsTest::firstLessonsOriginIsMadeReady()
{
    QFETCH(QString, lesson);
    QFETCH(QString, ready);
    // A pane of its own, because the shared one may already have shown documents and would not be
    // before its first lesson.
    const PaneFixture fixture(course);
    // The spy has to exist before prepareFor starts the load, or the signal could be missed.
    QSignalSpy loaded(fixture.pane(), &QWebEngineView::loadFinished);
    fixture.pane()->prepareFor(course + QLatin1Char('/') + lesson);
    // Argument 0 of loadFinished tells whether the load succeeded, so a failed load does not end
    // the wait.
    QVERIFY(Wait::until([&] { return !loaded.isEmpty() && loaded.last().at(0).toBool(); }, 10000));
    QCOMPARE(fixture.page()->url(), QUrl(ready));
}

void OldEngineDocumentsTest::vbscriptIsNamedOnce_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("lesson") << "lek/vbscript.htm";
    QTest::newRow("archive") << "Test/vbscript.mht";
}

// The line stands above the document and hides nothing of it: the page's view begins below it,
// and the page's first line (its heading) lies in sight.
void OldEngineDocumentsTest::vbscriptIsNamedOnce()
{
    QFETCH(QString, document);
    QTemporaryDir folder;
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/lek")));
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/Test")));
    QFile page(constructs + QStringLiteral("/vbscript.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Puts a heading without margins at the very top and turns the old body tag into a div that
    // keeps its attributes: <body class="a"> becomes the new body, the heading and <div
    // class="a">.
    const QByteArray headed = page.readAll().replace(
        "<body", "<body style=\"margin:0\"><h1 id=\"heading\" style=\"margin:0\">Тест</h1><div");
    QVERIFY(TestFile::write(folder.path() + QStringLiteral("/lek/vbscript.htm"), headed));
    // The archive is made from the changed page in lek, so that page has to be written first.
    QVERIFY(TestFile::write(folder.path() + QStringLiteral("/Test/vbscript.mht"),
                            TestArchive::ofFolder(folder.path() + QStringLiteral("/lek"),
                                                  QStringLiteral("vbscript.htm"))));
    const PaneFixture fixture(folder.path());
    DocumentPane *pane = fixture.pane();
    QVERIFY(fixture.open(folder.path() + QLatin1Char('/') + document));
    QVERIFY(Wait::until([pane] { return pane->notice()->isVisible(); }, 10000));
    QVERIFY(pane->notice()->text().contains(QStringLiteral("VBScript")));
    // The focus proxy stands for the web view's inner widget. It moves down when the layout is
    // next worked out, which may be after the notice shows, hence the wait.
    QVERIFY(Wait::until(
        [pane] { return pane->focusProxy()->y() >= pane->notice()->geometry().bottom(); }, 5000));
    // The point is counted from the view's own corner, so it knows nothing of the notice. Only
    // together with the position checked above does it show that the heading is in sight.
    QCOMPARE(
        PageProbe::evaluate(fixture.page(), QStringLiteral("document.elementFromPoint(20, 5).id"))
            .toString(),
        QStringLiteral("heading"));
    // A page without VBScript must take the notice away again and give the view back its full
    // height, from 0.
    QVERIFY(TestFile::write(folder.path() + QStringLiteral("/lek/plain.htm"), "<p>Урок</p>"));
    QVERIFY(fixture.open(folder.path() + QStringLiteral("/lek/plain.htm")));
    QVERIFY(!pane->notice()->isVisible());
    QCOMPARE(pane->focusProxy()->y(), 0);
}

void OldEngineDocumentsTest::scriptDialogsAreTheProgramsOwn()
{
    // Has to be watching before the page opens: an alert can come while the page loads, and the
    // page would wait for an answer.
    const DialogWatcher watcher;
    QVERIFY(open(QStringLiteral("lek/alert.htm")));
    QVERIFY(Wait::until([&] { return !watcher.seen.isEmpty(); }, 10000));
    QCOMPARE(watcher.seen.first(),
             ScriptDialogs::title() + QStringLiteral("|Правильных ответов: 3 из 5|ОК"));
}

ZERAN_WEB_TEST_MAIN(OldEngineDocumentsTest)
#include "OldEngineDocumentsTest.moc"
