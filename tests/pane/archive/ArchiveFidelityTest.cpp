// Archives in the styles real tools wrote (tests/data/archives/make-archives.py) show as their
// authors saw them: text decoded, pictures complete at their natural size, style sheets applied,
// scripts run; hostile files give a message; no URL reaches beyond the archive.
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/archive/ArchiveProblemText.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/ProgramEndpoint.h"
#include "pane/archive/HostileArchives.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString archives = QStringLiteral(ZERAN_TEST_DATA "/archives/");

// Finds the element with this id in the page or any of its frames and reads one of its
// properties: "text", "color", "image" (natural size "WxH") or, for an empty id, the title.
QString readElement(QWebEnginePage *page, const QString &id, const QString &property)
{
    static const QString script = QStringLiteral(R"(
(function (id, property) {
    function find(doc) {
        const found = doc.getElementById(id);
        if (found)
            return found;
        for (const frame of doc.querySelectorAll('iframe, frame')) {
            try {
                const inner = frame.contentDocument && find(frame.contentDocument);
                if (inner)
                    return inner;
            } catch (e) {}
        }
        return null;
    }
    if (!id)
        return document.title;
    const element = find(document);
    if (!element)
        return '(missing)';
    if (property === 'text')
        return element.textContent;
    if (property === 'color')
        return element.ownerDocument.defaultView.getComputedStyle(element).color;
    return element.complete ? element.naturalWidth + 'x' + element.naturalHeight : 'loading';
})(%1, %2))");
    const auto quoted = [](const QString &text) {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
               QLatin1Char('"');
    };
    return PageProbe::evaluate(page, script.arg(quoted(id), quoted(property))).toString();
}

// Runs a script that yields a promise and waits for what the promise settles on. The script may
// call zeranLoads(url), which tells whether the engine gets anything at url ("served") or not
// ("refused"); this engine has no fetch() for custom schemes, but a script element loads any URL.
QString settle(QWebEnginePage *page, const QString &promise)
{
    PageProbe::evaluate(page, QStringLiteral(R"(
        window.zeranLoads = url => new Promise(resolve => {
            const script = document.createElement('script');
            script.onload = () => resolve('served');
            script.onerror = () => resolve('refused');
            script.src = url;
            document.head.appendChild(script);
        });
        window.zeranSettled = undefined;
        (%1).then(v => window.zeranSettled = String(v));)")
                                  .arg(promise));
    QString settled;
    const bool done = Wait::until(
        [&] {
            settled = PageProbe::evaluate(page, QStringLiteral("window.zeranSettled")).toString();
            return !settled.isEmpty();
        },
        10000);
    return done ? settled : QStringLiteral("(unsettled)");
}

} // namespace

class ArchiveFidelityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsWhatWasSaved_data();
    void showsWhatWasSaved();
    void showsRootsTheEngineShows_data();
    void showsRootsTheEngineShows();
    void runsSampleQuiz();
    void explainsHostileFile_data();
    void explainsHostileFile();
    void explainsArchiveTooLarge();
    void neverReadsNamedFiles();
    void servesOnlyTheArchiveShown();
    void servesOnlyRequestsToRead();
    void releasesArchiveShownBefore();

private:
    bool open(const QString &path) const { return m_fixture->open(path); }
    QWebEnginePage *page() const { return m_fixture->page(); }

    std::unique_ptr<PaneFixture> m_fixture;
};

void ArchiveFidelityTest::initTestCase()
{
    // These tests read archives wherever they lie; where documents may reach is tested elsewhere.
    m_fixture = std::make_unique<PaneFixture>(QStringLiteral("/"));
}

void ArchiveFidelityTest::cleanupTestCase()
{
    m_fixture.reset();
}

// Each archive is opened once; a row names what its author saw: an element's text, colour or
// picture size ("WxH"), or with no element the page's title.
void ArchiveFidelityTest::showsWhatWasSaved_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QList<QStringList>>("seen");
    QTest::newRow("Internet Explorer")
        << archives + QStringLiteral("ie8-windows-1251.mht")
        << QList<QStringList>{
               {"", "", "Билеты к экзамену"},
               {"ie-text", "text", "Билет № 1. Зеранистика: предмет и метод — «основы»"},
               // a style sheet named by a file path with backslashes
               {"ie-text", "color", "rgb(0, 0, 128)"},
               {"ie-relative", "image", "37x23"},
               // a picture by an absolute file URL, in another letter case and encoding
               {"ie-absolute", "image", "37x23"},
               // an external script saved as application/octet-stream
               {"ie-script", "text", "Скрипт выполнен"},
               {"ie-inline", "text", "Встроенный скрипт: 5"}};
    QTest::newRow("Word") << archives + QStringLiteral("word2003-koi8-r.mht")
                          << QList<QStringList>{
                                 // koi8-r text in 8bit
                                 {"word-text", "text",
                                  "Тест по зеранистике. Вопрос 1: Что изучает ЗЕРАН?"},
                                 {"word-text", "color", "rgb(0, 128, 128)"},
                                 // a picture in the file_files folder
                                 {"word-image", "image", "64x48"}};
    QTest::newRow("Chrome")
        << archives + QStringLiteral("chrome-utf-8.mhtml")
        << QList<QStringList>{
               // UTF-8 in quoted-printable
               {"chrome-text", "text", "Глава 2. Ёмкость ЗЕРАН: ∑ ≠ ∞, “кавычки” и ёлочки"},
               // a style sheet by cid:
               {"chrome-text", "color", "rgb(128, 0, 0)"},
               // a picture by its http: location
               {"chrome-image", "image", "120x40"},
               // a frame by cid:, and a picture relative to the frame's location
               {"chrome-frame-text", "text", "Текст во фрейме"},
               {"chrome-frame-image", "image", "120x40"}};
    QTest::newRow("Firefox") << archives + QStringLiteral("firefox-unmht-frameset.mht")
                             << QList<QStringList>{
                                    // a windows-1251 frame in base64, a koi8-r frame in QP
                                    {"ff-left", "text", "Левый фрейм: лабораторная работа"},
                                    {"ff-right", "text", "Правый фрейм: кодировка КОИ-8"},
                                    // a picture relative to the archive's location
                                    {"ff-image", "image", "16x16"}};
    // Style sheets typed as pictures, under a page of a type that is none.
    QTest::newRow("careless types") << archives + QStringLiteral("careless-css-type.mht")
                                    << QList<QStringList>{{"linked", "color", "rgb(0, 128, 0)"},
                                                          {"imported", "color", "rgb(128, 0, 128)"},
                                                          {"", "", "Careless types"}};
    // Locations that are no URLs, named the same way; a picture relative to such a page.
    QTest::newRow("test tool's locations")
        << archives + QStringLiteral("careless-locations.mht")
        << QList<QStringList>{{"styled", "color", "rgb(200, 0, 0)"},
                              {"absolute", "image", "25x15"},
                              {"relative", "image", "5x3"}};
    QTest::newRow("course: tickets")
        << QStringLiteral(ZERAN_SOURCE_DIR "/course/bilet/bil.mht")
        << QList<QStringList>{{"title", "text", "Экзаменационные билеты по курсу «Зеранистика»"},
                              {"title", "color", "rgb(0, 0, 128)"},
                              {"picture", "image", "240x140"}};
    QTest::newRow("course: tests")
        << QStringLiteral(ZERAN_SOURCE_DIR "/course/Test/test.mht")
        << QList<QStringList>{{"title", "text", "Тесты по курсу «Зеранистика»"},
                              {"picture", "image", "240x140"}};
}

void ArchiveFidelityTest::showsWhatWasSaved()
{
    QFETCH(QString, archive);
    QFETCH(QList<QStringList>, seen);
    QVERIFY(open(archive));
    QCOMPARE(m_fixture->pane()->url().scheme().toLatin1(), ArchiveSchemeHandler::schemeName());
    // Scripts run on load; pictures in frames may still be decoding when the frame is done.
    for (const QStringList &element : seen)
        QTRY_COMPARE_WITH_TIMEOUT(readElement(page(), element[0], element[1]), element[2], 10000);
}

void ArchiveFidelityTest::showsRootsTheEngineShows_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const QString roots = archives + QStringLiteral("roots/");
    QTest::newRow("picture") << roots + "picture-root.mht"
                             << "document.images.length ? document.images[0].naturalWidth + 'x' "
                                "+ document.images[0].naturalHeight : ''"
                             << "30x20";
    QTest::newRow("plain text") << roots + "text-root.mht"
                                << "document.body.innerText.trim()"
                                << "Заметки к уроку";
    QTest::newRow("XHTML") << roots + "xhtml-root.mht"
                           << "document.getElementById('x').textContent"
                           << "XHTML";
    const QString pageAndPicture = "document.getElementById('p').textContent + ' ' + "
                                   "(document.images[0].complete ? document.images[0].naturalWidth "
                                   "+ 'x' + document.images[0].naturalHeight : '')";
    QTest::newRow("page of an invalid type")
        << roots + "page-of-invalid-type.mht" << pageAndPicture << "Страница урока 30x20";
    QTest::newRow("text of an invalid type") << roots + "text-of-invalid-type.mht"
                                             << "document.body.innerText.trim()"
                                             << "Заметки к уроку";
    QTest::newRow("ending with a boundary line")
        << roots + "ends-with-boundary-line.mht" << pageAndPicture << "Страница урока 30x20";
}

void ArchiveFidelityTest::showsRootsTheEngineShows()
{
    QFETCH(QString, archive);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QVERIFY(open(archive));
    QTRY_COMPARE(PageProbe::evaluate(page(), script).toString(), expected);
}

void ArchiveFidelityTest::runsSampleQuiz()
{
    QVERIFY(open(QStringLiteral(ZERAN_SOURCE_DIR "/course/Test/test.mht")));
    PageProbe::evaluate(page(), QStringLiteral(R"(
        for (const [question, answer] of [[0, 0], [1, 1], [2, 2]])
            document.querySelector('input[name=q' + question + '][value="' + answer + '"]').checked = true;
        document.getElementById('quiz').requestSubmit();)"));
    QTRY_COMPARE(readElement(page(), QStringLiteral("result"), QStringLiteral("text")),
                 QStringLiteral("Верных ответов: 3 из 3"));
}

void ArchiveFidelityTest::explainsHostileFile_data()
{
    addHostileArchiveRows();
}

// Each broken archive the whole way: the problem the reader names (ArchiveReaderTest checks it
// alone, also under the sanitizers), the message the document source makes of it, and the page
// that shows the message.
void ArchiveFidelityTest::explainsHostileFile()
{
    QFETCH(QString, file);
    QFETCH(int, problem);
    QVERIFY(open(file));
    QCOMPARE(readElement(page(), QString(), QString()), ArchiveProblemText::title());
    const QString text = PageProbe::survey(page()).value("text").toString().trimmed();
    QCOMPARE(text, ArchiveProblemText::title() + QStringLiteral("\n\n") +
                       ArchiveProblemText::explain(ArchiveProblem(problem), file));
}

void ArchiveFidelityTest::explainsArchiveTooLarge()
{
    // A sparse file: 200 MB long without taking the disk space.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("большой.mht")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(200LL * 1024 * 1024));
    file.close();
    QVERIFY(open(file.fileName()));
    const QString text = PageProbe::survey(page()).value("text").toString();
    QVERIFY2(text.contains(ArchiveProblemText::explain(ArchiveProblem::TooLarge, file.fileName())),
             qPrintable(text));
}

void ArchiveFidelityTest::neverReadsNamedFiles()
{
    QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/pixmaps/debian-logo.png")));
    QVERIFY(open(archives + QStringLiteral("safety.mht")));
    QTRY_COMPARE(readElement(page(), QStringLiteral("safe-text"), QStringLiteral("text")),
                 QStringLiteral("Only the archive"));
    for (const char *id : {"safe-relative", "safe-absolute"})
        QTRY_COMPARE(readElement(page(), QLatin1String(id), QStringLiteral("image")),
                     QStringLiteral("0x0"));
    const QString reached =
        settle(page(), QStringLiteral("Promise.all([zeranLoads(location.origin + "
                                      "'/file/localhost/etc/hostname'), "
                                      "zeranLoads('file:///etc/hostname')])"));
    QCOMPARE(reached, QStringLiteral("refused,refused"));
}

void ArchiveFidelityTest::servesOnlyTheArchiveShown()
{
    QVERIFY(open(archives + QStringLiteral("chrome-utf-8.mhtml")));
    const QUrl before = m_fixture->pane()->url();
    QVERIFY(open(archives + QStringLiteral("word2003-koi8-r.mht")));
    QVERIFY(m_fixture->pane()->url().host() != before.host());
    const QString earlier =
        QStringLiteral("zeranLoads('%1')").arg(before.toString(QUrl::FullyEncoded));
    QCOMPARE(settle(page(), earlier), QStringLiteral("refused"));
    const QString own = QStringLiteral("zeranLoads(new URL('test_files/filelist.xml', location))");
    QCOMPARE(settle(page(), own), QStringLiteral("served"));
}

// A form that posts to the archive's own page gets nothing: an archive only answers reading.
void ArchiveFidelityTest::servesOnlyRequestsToRead()
{
    QVERIFY(open(archives + QStringLiteral("chrome-utf-8.mhtml")));
    QSignalSpy loaded(m_fixture->pane(), &QWebEngineView::loadFinished);
    PageProbe::evaluate(page(), QStringLiteral(R"(
        const form = document.createElement('form');
        form.method = 'post';
        form.action = location.href;
        document.body.appendChild(form);
        form.submit();)"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);
    QCOMPARE(loaded.last().at(0).toBool(), false);
    QVERIFY(!PageProbe::text(page()).contains(QStringLiteral("Ёмкость ЗЕРАН")));
}

void ArchiveFidelityTest::releasesArchiveShownBefore()
{
    ProgramEndpoint endpoint;
    ArchiveSchemeHandler handler(&endpoint);
    std::shared_ptr<const MhtmlArchive> archive =
        ArchiveReader::readFile(archives + QStringLiteral("chrome-utf-8.mhtml")).archive;
    QVERIFY(archive);
    const std::weak_ptr<const MhtmlArchive> watched = archive;
    handler.show(std::move(archive));
    QVERIFY(!watched.expired());
    handler.show(ArchiveReader::readFile(archives + QStringLiteral("safety.mht")).archive);
    QVERIFY(watched.expired());
}

ZERAN_WEB_TEST_MAIN(ArchiveFidelityTest)
#include "ArchiveFidelityTest.moc"
