// Archives in the styles real tools wrote (tests/data/archives/make-archives.py) show as their
// authors saw them: text decoded, pictures complete at their natural size, style sheets applied,
// scripts run; hostile files give a message; no URL reaches beyond the archive.
#include "archive/HostileArchives.h"
#include "archive/PageProbe.h"
#include "navigation/ArchiveSchemeHandler.h"
#include "navigation/DocumentPane.h"
#include "navigation/archive/ArchiveProblemText.h"
#include "navigation/archive/ArchiveReader.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>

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
    void runsSampleQuiz();
    void explainsHostileFile_data();
    void explainsHostileFile();
    void explainsArchiveTooLarge();
    void neverReadsNamedFiles();
    void servesOnlyTheArchiveShown();
    void releasesArchiveShownBefore();

private:
    bool open(const QString &path);

    QWebEngineProfile *m_profile = nullptr;
    DocumentPane *m_pane = nullptr;
};

void ArchiveFidelityTest::initTestCase()
{
    m_profile = new QWebEngineProfile(this);
    // These tests read archives wherever they lie; where documents may reach is tested elsewhere.
    m_pane = new DocumentPane(m_profile, QStringLiteral("/"));
    m_pane->resize(1000, 700);
    m_pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pane));
}

void ArchiveFidelityTest::cleanupTestCase()
{
    delete m_pane;
}

bool ArchiveFidelityTest::open(const QString &path)
{
    QSignalSpy loaded(m_pane, &QWebEngineView::loadFinished);
    m_pane->openDocument(path);
    return Wait::until([&loaded] { return !loaded.isEmpty(); }, 30000) &&
           loaded.last().at(0).toBool();
}

void ArchiveFidelityTest::showsWhatWasSaved_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    const QString ie = archives + QStringLiteral("ie8-windows-1251.mht");
    QTest::newRow("IE: windows-1251 title") << ie << ""
                                            << ""
                                            << "Билеты к экзамену";
    QTest::newRow("IE: windows-1251 QP text")
        << ie << "ie-text"
        << "text"
        << "Билет № 1. Зеранистика: предмет и метод — «основы»";
    QTest::newRow("IE: style sheet by backslash file path") << ie << "ie-text"
                                                            << "color"
                                                            << "rgb(0, 0, 128)";
    QTest::newRow("IE: picture by relative path") << ie << "ie-relative"
                                                  << "image"
                                                  << "37x23";
    QTest::newRow("IE: picture by absolute file URL, other case and encoding")
        << ie << "ie-absolute"
        << "image"
        << "37x23";
    QTest::newRow("IE: external script as octet-stream") << ie << "ie-script"
                                                         << "text"
                                                         << "Скрипт выполнен";
    QTest::newRow("IE: inline script") << ie << "ie-inline"
                                       << "text"
                                       << "Встроенный скрипт: 5";
    const QString word = archives + QStringLiteral("word2003-koi8-r.mht");
    QTest::newRow("Word: koi8-r 8bit text") << word << "word-text"
                                            << "text"
                                            << "Тест по зеранистике. Вопрос 1: Что изучает ЗЕРАН?";
    QTest::newRow("Word: inline style") << word << "word-text"
                                        << "color"
                                        << "rgb(0, 128, 128)";
    QTest::newRow("Word: file_files picture") << word << "word-image"
                                              << "image"
                                              << "64x48";
    const QString chrome = archives + QStringLiteral("chrome-utf-8.mhtml");
    QTest::newRow("Chrome: UTF-8 QP text") << chrome << "chrome-text"
                                           << "text"
                                           << "Глава 2. Ёмкость ЗЕРАН: ∑ ≠ ∞, “кавычки” и ёлочки";
    QTest::newRow("Chrome: style sheet by cid:") << chrome << "chrome-text"
                                                 << "color"
                                                 << "rgb(128, 0, 0)";
    QTest::newRow("Chrome: picture by http: location") << chrome << "chrome-image"
                                                       << "image"
                                                       << "120x40";
    QTest::newRow("Chrome: frame by cid:") << chrome << "chrome-frame-text"
                                           << "text"
                                           << "Текст во фрейме";
    QTest::newRow("Chrome: picture relative to the frame's location")
        << chrome << "chrome-frame-image"
        << "image"
        << "120x40";
    const QString firefox = archives + QStringLiteral("firefox-unmht-frameset.mht");
    QTest::newRow("Firefox: windows-1251 base64 frame") << firefox << "ff-left"
                                                        << "text"
                                                        << "Левый фрейм: лабораторная работа";
    QTest::newRow("Firefox: koi8-r QP frame") << firefox << "ff-right"
                                              << "text"
                                              << "Правый фрейм: кодировка КОИ-8";
    QTest::newRow("Firefox: picture relative to the archive's location") << firefox << "ff-image"
                                                                         << "image"
                                                                         << "16x16";
    const QString tickets = QStringLiteral(ZERAN_SOURCE_DIR "/course/bilet/bil.mht");
    QTest::newRow("course: tickets") << tickets << "title"
                                     << "text"
                                     << "Экзаменационные билеты по курсу «Зеранистика»";
    QTest::newRow("course: tickets style") << tickets << "title"
                                           << "color"
                                           << "rgb(0, 0, 128)";
    QTest::newRow("course: tickets picture") << tickets << "picture"
                                             << "image"
                                             << "240x140";
    const QString tests = QStringLiteral(ZERAN_SOURCE_DIR "/course/Test/test.mht");
    QTest::newRow("course: tests") << tests << "title"
                                   << "text"
                                   << "Тесты по курсу «Зеранистика»";
    QTest::newRow("course: tests picture") << tests << "picture"
                                           << "image"
                                           << "240x140";
}

void ArchiveFidelityTest::showsWhatWasSaved()
{
    QFETCH(QString, archive);
    QFETCH(QString, id);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    QVERIFY(open(archive));
    QCOMPARE(m_pane->url().scheme().toLatin1(), ArchiveSchemeHandler::schemeName());
    // Scripts run on load; pictures in frames may still be decoding when the frame is done.
    QTRY_COMPARE_WITH_TIMEOUT(readElement(m_pane->page(), id, property), expected, 10000);
}

void ArchiveFidelityTest::runsSampleQuiz()
{
    QVERIFY(open(QStringLiteral(ZERAN_SOURCE_DIR "/course/Test/test.mht")));
    PageProbe::evaluate(m_pane->page(), QStringLiteral(R"(
        for (const [question, answer] of [[0, 0], [1, 1], [2, 2]])
            document.querySelector('input[name=q' + question + '][value="' + answer + '"]').checked = true;
        document.getElementById('quiz').requestSubmit();)"));
    QTRY_COMPARE(readElement(m_pane->page(), QStringLiteral("result"), QStringLiteral("text")),
                 QStringLiteral("Верных ответов: 3 из 3"));
}

void ArchiveFidelityTest::explainsHostileFile_data()
{
    addHostileArchiveRows();
}

void ArchiveFidelityTest::explainsHostileFile()
{
    QFETCH(QString, file);
    QFETCH(int, problem);
    QVERIFY(open(file));
    QCOMPARE(readElement(m_pane->page(), QString(), QString()), ArchiveProblemText::title());
    const QString text = PageProbe::survey(m_pane->page()).value("text").toString().trimmed();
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
    const QString text = PageProbe::survey(m_pane->page()).value("text").toString();
    QVERIFY2(text.contains(ArchiveProblemText::explain(ArchiveProblem::TooLarge, file.fileName())),
             qPrintable(text));
}

void ArchiveFidelityTest::neverReadsNamedFiles()
{
    QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/pixmaps/debian-logo.png")));
    QVERIFY(open(archives + QStringLiteral("safety.mht")));
    QTRY_COMPARE(readElement(m_pane->page(), QStringLiteral("safe-text"), QStringLiteral("text")),
                 QStringLiteral("Only the archive"));
    for (const char *id : {"safe-relative", "safe-absolute"})
        QTRY_COMPARE(readElement(m_pane->page(), QLatin1String(id), QStringLiteral("image")),
                     QStringLiteral("0x0"));
    const QString reached =
        settle(m_pane->page(), QStringLiteral("Promise.all([zeranLoads(location.origin + "
                                              "'/file/localhost/etc/hostname'), "
                                              "zeranLoads('file:///etc/hostname')])"));
    QCOMPARE(reached, QStringLiteral("refused,refused"));
}

void ArchiveFidelityTest::servesOnlyTheArchiveShown()
{
    QVERIFY(open(archives + QStringLiteral("chrome-utf-8.mhtml")));
    const QUrl before = m_pane->url();
    QVERIFY(open(archives + QStringLiteral("word2003-koi8-r.mht")));
    QVERIFY(m_pane->url().host() != before.host());
    const QString earlier =
        QStringLiteral("zeranLoads('%1')").arg(before.toString(QUrl::FullyEncoded));
    QCOMPARE(settle(m_pane->page(), earlier), QStringLiteral("refused"));
    const QString own = QStringLiteral("zeranLoads(new URL('test_files/filelist.xml', location))");
    QCOMPARE(settle(m_pane->page(), own), QStringLiteral("served"));
}

void ArchiveFidelityTest::releasesArchiveShownBefore()
{
    ArchiveSchemeHandler handler;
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
#include "tst_ArchiveFidelity.moc"
