// Cookies of course documents in the real document pane: a quiz carries its answers to its
// results page in document.cookie, as a modern lesson, as a lesson for the old engine and inside
// a web archive; each origin keeps its own; they live in memory for as long as the program runs
// and nothing of them reaches the disk.
#include "navigation/pane/DocumentPane.h"
#include "support/LoadWait.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <memory>

namespace {

// A quiz of 2003: it tries a cookie first, as such quizzes did, and then goes to its results.
const QByteArray quiz = R"html(<html><head><meta charset="utf-8"><title>Тест</title><script>
function finish() {
    document.cookie = 'answers=' + escape('1,3,2');
    if (document.cookie.indexOf('answers=') < 0) {
        document.body.innerHTML = 'Your browser does not accept cookies';
        return;
    }
    location.href = 'results.htm';
}
</script></head><body><button id="finish" onclick="finish()">Готово</button></body></html>
)html";

const QByteArray results = R"html(<html><head><meta charset="utf-8"><title>Результаты</title></head>
<body><p id="result"></p><script>
var found = document.cookie.match(/answers=([^;]*)/);
document.getElementById('result').innerHTML = found ? 'Ответы: ' + unescape(found[1]) : 'Нет ответов';
</script></body></html>
)html";

QByteArray archiveOf(const QByteArray &quizPage, const QByteArray &resultsPage)
{
    QByteArray archive = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"B\"\n\n";
    for (const auto &[name, page] : {std::pair{"quiz.htm", quizPage}, {"results.htm", resultsPage}})
        archive += "--B\nContent-Type: text/html; charset=utf-8\nContent-Location: http://h/" +
                   QByteArray(name) + "\n\n" + page + "\n";
    return archive + "--B--\n";
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator found(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    files.sort();
    return files;
}

} // namespace

class DocumentCookiesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quizCarriesAnswersToResults_data();
    void quizCarriesAnswersToResults();
    void originsKeepTheirOwn();
    void cookiesKeepTheirPathsAndDates_data();
    void cookiesKeepTheirPathsAndDates();
    void documentsWritingAtOnceKeepEachOthers();
    void endWithTheProgramAndLeaveNoFile();

private:
    QString path(const QString &relative) const { return m_course.filePath(relative); }
    QString evaluate(const QString &script) const;
    QString cookie() const { return evaluate(QStringLiteral("document.cookie")); }
    // The cookies named "origin" the document sees.
    QString originCookies() const
    {
        return evaluate(QStringLiteral(
            "document.cookie.split('; ').filter(c => c.startsWith('origin=')).join('; ')"));
    }
    void clickElement(const QString &id) const;
    // Answers the quiz in the pane with a click; what its results page says.
    QString takeQuiz(const QString &document) const;

    QTemporaryDir m_course;
    QStringList m_courseFiles;
    std::unique_ptr<PaneFixture> m_fixture;
};

void DocumentCookiesTest::initTestCase()
{
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("lek/old")));
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("lek/sub")));
    // With the HTML5 doctype a page is modern and shown from disk; without it the program
    // serves it for the old engine.
    const QByteArray modern = "<!DOCTYPE html>\n";
    QVERIFY(TestFile::write(path("lek/quiz.htm"), modern + quiz));
    QVERIFY(TestFile::write(path("lek/results.htm"), modern + results));
    QVERIFY(TestFile::write(path("lek/sub/page.htm"), modern + "<p>Вложенная страница</p>"));
    QVERIFY(TestFile::write(path("lek/old/quiz.htm"), quiz));
    QVERIFY(TestFile::write(path("lek/old/results.htm"), results));
    QVERIFY(TestFile::write(path("lek/quiz.mht"), archiveOf(modern + quiz, modern + results)));
    // A lesson and its modeless dialog, each in a page and a renderer of its own, write their
    // answers at the same time, a cookie an answer.
    const QByteArray writer = R"html(<html><head><meta charset="utf-8"><script>
function answer(who, count) {
    var done = 0;
    var timer = setInterval(function () {
        document.cookie = who + done + '=' + done + '; path=/';
        if (++done === count) {
            clearInterval(timer);
            document.cookie = who + 'done=1; path=/';
        }
    }, 1);
}
</script></head><body>)html";
    QVERIFY(TestFile::write(path("lek/old/lesson.htm"), writer + "<p>Урок</p></body></html>"));
    QVERIFY(TestFile::write(path("lek/old/dialog.htm"),
                            writer + "<p>Диалог</p><script>answer('dialog', 60)</script>"
                                     "</body></html>"));
    m_courseFiles = filesBelow(m_course.path());
    m_fixture = std::make_unique<PaneFixture>(m_course.path());
}

void DocumentCookiesTest::cleanupTestCase()
{
    m_fixture.reset();
}

QString DocumentCookiesTest::evaluate(const QString &script) const
{
    return PageProbe::evaluate(m_fixture->page(), script).toString();
}

void DocumentCookiesTest::clickElement(const QString &id) const
{
    const QVariantList centre =
        PageProbe::evaluate(m_fixture->page(),
                            QStringLiteral("(() => { const box = document.getElementById('%1')"
                                           ".getBoundingClientRect(); return [box.left + "
                                           "box.width / 2, box.top + box.height / 2]; })()")
                                .arg(id))
            .toList();
    QCOMPARE(centre.size(), 2);
    QTest::mouseClick(m_fixture->pane()->focusProxy(), Qt::LeftButton, {},
                      QPoint(centre[0].toInt(), centre[1].toInt()));
}

QString DocumentCookiesTest::takeQuiz(const QString &document) const
{
    if (!m_fixture->open(path(document)))
        return QStringLiteral("(quiz not shown)");
    clickElement(QStringLiteral("finish"));
    QString said;
    Wait::until(
        [&] {
            said = evaluate(QStringLiteral(
                "document.getElementById('result') ? document.getElementById('result')"
                ".textContent : document.body.textContent"));
            return said.startsWith(QStringLiteral("Ответы")) || said.contains("cookies");
        },
        10000);
    return said;
}

void DocumentCookiesTest::quizCarriesAnswersToResults_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("modern lesson") << "lek/quiz.htm"
                                   << "file";
    QTest::newRow("old-engine lesson") << "lek/old/quiz.htm"
                                       << "zeran-course";
    QTest::newRow("web archive") << "lek/quiz.mht"
                                 << "zeran-archive";
}

void DocumentCookiesTest::quizCarriesAnswersToResults()
{
    QFETCH(QString, document);
    QFETCH(QString, scheme);
    QCOMPARE(takeQuiz(document), QStringLiteral("Ответы: 1,3,2"));
    QCOMPARE(m_fixture->pane()->url().scheme(), scheme);
    QVERIFY(m_fixture->pane()->url().path().endsWith(QStringLiteral("results.htm")));
}

// A lesson, a lesson for the old engine and an archive are three origins; one sees nothing of
// another's cookies, however they are named. An archive is an origin for as long as it is shown.
void DocumentCookiesTest::originsKeepTheirOwn()
{
    const auto setOn = [this](const QString &document, const QString &name) {
        QVERIFY(m_fixture->open(path(document)));
        QCOMPARE(originCookies(), QString());
        evaluate(QStringLiteral("document.cookie = 'origin=%1; path=/'").arg(name));
    };
    setOn(QStringLiteral("lek/results.htm"), QStringLiteral("lesson"));
    setOn(QStringLiteral("lek/old/results.htm"), QStringLiteral("old"));
    setOn(QStringLiteral("lek/quiz.mht"), QStringLiteral("archive"));
    QVERIFY(LoadWait::after(m_fixture->pane(),
                            [this] { evaluate(QStringLiteral("location.href = 'results.htm'")); }));
    QCOMPARE(originCookies(), QStringLiteral("origin=archive"));
    for (const auto &[document, name] :
         {std::pair{"lek/results.htm", "lesson"}, {"lek/old/results.htm", "old"}}) {
        QVERIFY(m_fixture->open(path(QLatin1String(document))));
        QCOMPARE(originCookies(), QStringLiteral("origin=") + QLatin1String(name));
    }
}

// Each row sets cookies in order on a lesson in lek/ and reads them there, or on a page below it.
void DocumentCookiesTest::cookiesKeepTheirPathsAndDates_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("expected");
    const QString lesson = QStringLiteral("lek/results.htm");
    QTest::newRow("two cookies") << QStringList{"a=1", "b=2"} << lesson << "a=1; b=2";
    QTest::newRow("set again") << QStringList{"a=1", "a=2"} << lesson << "a=2";
    QTest::newRow("expired") << QStringList{"a=1", "a=; expires=Thu, 01 Jan 1970 00:00:00 GMT"}
                             << lesson << "";
    QTest::newRow("no more seconds to live") << QStringList{"a=1; max-age=0"} << lesson << "";
    QTest::newRow("living till a date to come")
        << QStringList{"a=1; expires=Fri, 31 Dec 2100 23:59:59 GMT"} << lesson << "a=1";
    QTest::newRow("another folder's") << QStringList{"a=1; path=/elsewhere"} << lesson << "";
    QTest::newRow("the folder's, read below it") << QStringList{"a=1"} << "lek/sub/page.htm"
                                                 << "a=1";
    QTest::newRow("a longer path first")
        << QStringList{"a=outer; path=/", "a=inner"} << lesson << "a=inner; a=outer";
    QTest::newRow("a value without a name") << QStringList{"quiz"} << lesson << "quiz";
}

void DocumentCookiesTest::cookiesKeepTheirPathsAndDates()
{
    QFETCH(QStringList, set);
    QFETCH(QString, reader);
    QFETCH(QString, expected);
    QVERIFY(m_fixture->open(path("lek/results.htm")));
    // What the tests before left behind.
    evaluate(QStringLiteral("for (const c of document.cookie.split('; ')) for (const p of "
                            "['', '; path=/', '; path=/elsewhere']) document.cookie = "
                            "c.split('=')[0] + '=; max-age=0' + p"));
    for (const QString &cookie : set)
        evaluate(QStringLiteral("document.cookie = '%1'").arg(cookie));
    QVERIFY(m_fixture->open(path(reader)));
    QCOMPARE(cookie(), expected);
}

// Two documents of one origin write cookies at the same time, each in a renderer of its own: each
// keeps what the other wrote.
void DocumentCookiesTest::documentsWritingAtOnceKeepEachOthers()
{
    QVERIFY(m_fixture->open(path("lek/old/lesson.htm")));
    evaluate(QStringLiteral("showModelessDialog('dialog.htm'); answer('lesson', 60); true"));
    const auto both = [this] {
        return evaluate(QStringLiteral("document.cookie"))
                   .contains(QStringLiteral("lessondone=1")) &&
               evaluate(QStringLiteral("document.cookie")).contains(QStringLiteral("dialogdone=1"));
    };
    QVERIFY(Wait::until(both, 20000));
    const QString cookies = cookie();
    QStringList missing;
    for (const QString &who : {QStringLiteral("lesson"), QStringLiteral("dialog")}) {
        for (int k = 0; k < 60; ++k) {
            const QString one = QStringLiteral("%1%2=%2").arg(who).arg(k);
            if (!cookies.split(QStringLiteral("; ")).contains(one))
                missing << one;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// A new start of the program finds no cookie of the one before, and neither the home folder
// nor the course folder holds anything the cookies left.
void DocumentCookiesTest::endWithTheProgramAndLeaveNoFile()
{
    QVERIFY(m_fixture->open(path("lek/results.htm")));
    evaluate(QStringLiteral("document.cookie = 'kept=1; expires=Fri, 31 Dec 2100 23:59:59 GMT'"));
    QVERIFY(cookie().contains(QStringLiteral("kept=1")));
    m_fixture = std::make_unique<PaneFixture>(m_course.path());
    QVERIFY(m_fixture->open(path("lek/results.htm")));
    QCOMPARE(cookie(), QString());
    m_fixture.reset();
    QTest::qWait(500);
    QCOMPARE(filesBelow(m_course.path()), m_courseFiles);
    const QStringList written = WebTestEnvironment::home().entries();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QStringLiteral(", "))));
}

ZERAN_WEB_TEST_MAIN(DocumentCookiesTest)
#include "DocumentCookiesTest.moc"
