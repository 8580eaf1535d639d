// Every archive written by a real tool shows with its text, pictures and style sheets; the ones
// broken on purpose show a message that names the file.
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/archive/ArchiveProblemText.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QJsonArray>
#include <memory>

namespace {

const QString corpusFolder = QStringLiteral(ZERAN_TEST_DATA "/mhtml-corpus/");

QString partPathOf(const QUrl &url)
{
    return url.path(QUrl::FullyEncoded) +
           (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
}

bool isArchiveUrl(const QUrl &url)
{
    return url.scheme().toLatin1() == ArchiveSchemeHandler::schemeName();
}

} // namespace

class ArchiveCorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsArchive_data();
    void showsArchive();
    void explainsBrokenArchive_data();
    void explainsBrokenArchive();

private:
    std::unique_ptr<PaneFixture> m_fixture;
};

void ArchiveCorpusTest::initTestCase()
{
    // These tests read archives wherever they lie; where documents may reach is tested elsewhere.
    m_fixture = std::make_unique<PaneFixture>(QStringLiteral("/"));
}

void ArchiveCorpusTest::cleanupTestCase()
{
    m_fixture.reset();
}

void ArchiveCorpusTest::showsArchive_data()
{
    QTest::addColumn<QString>("title");
    const QString frames = QStringLiteral("A page that contains multiple nested frames");
    QTest::newRow("blink_content_transfer_encoding_none.mht")
        << QStringLiteral("MHTML Content-Transfer-Encoding none test");
    QTest::newRow("blink_multi_frames_contentid.mht") << frames;
    QTest::newRow("blink_multi_frames_ie.mht") << frames;
    QTest::newRow("blink_multi_frames_unmht.mht") << frames;
    QTest::newRow("blink_page_with_css_and_js_ie.mht") << QString();
    QTest::newRow("blink_page_with_css_and_js_unmht.mht") << QString();
    QTest::newRow("blink_page_with_image_ie.mht") << QStringLiteral("Page with square");
    QTest::newRow("blink_relaxed-content-type-parameters.mht") << QStringLiteral("MHTML Tests");
    QTest::newRow("blink_resource_not_found_in_archive.mht") << QString();
    QTest::newRow("blink_simple_page_ie.mht") << QStringLiteral("A simple page");
    QTest::newRow("blink_simple_page_unmht.mht") << QStringLiteral("A simple page");
    QTest::newRow("blink_transfer_encoding_8bit.mht") << QStringLiteral("MHTML Tests");
    QTest::newRow("chrome2016_portfolio.mhtml") << QStringLiteral("Max Sindwani");
    QTest::newRow("chrome2018_example.com.mhtml") << QStringLiteral("Example Domain");
    QTest::newRow("chrome2018_hn.mhtml") << QStringLiteral("Hacker News");
    QTest::newRow("chrome2020_iframes_tutorialspoint.mhtml")
        << QStringLiteral("HTML - Iframes - Tutorialspoint");
    QTest::newRow("chrome2021_interfax_cp1251.mhtml")
        << QStringLiteral("Мурашко напомнил о возможности привлекать врачей-антиваксеров к "
                          "ответственности");
    QTest::newRow("chrome_lib.ru_koi8r.mhtml")
        << QStringLiteral("Lib.Ru: Библиотека Максима Мошкова");
    QTest::newRow("ie7_epa_permits.mht")
        << QStringLiteral("Air Permit Programs | Air & Radiation | US EPA");
    QTest::newRow("maf041_firefox_aperture.mhtml") << QStringLiteral("Aperture Framework");
    QTest::newRow("unknown_converter_file_c_temp.mhtml") << QString();
    QTest::newRow("wiznote_zhihu_gb2312.mht")
        << QStringLiteral("2019年PHP最新面试题（含答案） - 知乎");
}

void ArchiveCorpusTest::showsArchive()
{
    QFETCH(QString, title);
    const QString path = corpusFolder + QString::fromLatin1(QTest::currentDataTag());
    const ArchiveReadResult read = ArchiveReader::readFile(path);
    QVERIFY(read.archive);

    QVERIFY(PaneFixture::open(m_fixture->pane(), path, 60000));
    QVERIFY(isArchiveUrl(m_fixture->pane()->url()));

    // A picture marked loading="lazy" comes when the reader scrolls to it (Qt 6.8's engine holds
    // back those far below the view, 6.4's did not), so each is scrolled to before the survey.
    const QString lazyPictures = QStringLiteral("document.querySelectorAll('img[loading=lazy]')");
    const int lazyCount = PageProbe::evaluate(m_fixture->page(), lazyPictures + ".length").toInt();
    for (int i = 0; i < lazyCount; ++i) {
        const QString picture = lazyPictures + QStringLiteral("[%1]").arg(i);
        PageProbe::evaluate(m_fixture->page(), picture + ".scrollIntoView()");
        QTRY_VERIFY(PageProbe::evaluate(m_fixture->page(), picture + ".complete").toBool());
    }

    const QJsonObject page = PageProbe::survey(m_fixture->page());
    if (!title.isEmpty())
        QCOMPARE(page.value("title").toString(), title);
    QVERIFY(!page.value("text").toString().trimmed().isEmpty());
    for (const QJsonValue &image : page.value("images").toArray()) {
        const QUrl src(image["src"].toString());
        if (!isArchiveUrl(src) || !read.archive->partAt(partPathOf(src)))
            continue;
        QVERIFY2(image["complete"].toBool() && image["width"].toInt() > 0,
                 qPrintable(src.toString()));
    }
    for (const QJsonValue &link : page.value("links").toArray()) {
        const QUrl href(link["href"].toString());
        if (isArchiveUrl(href) && read.archive->partAt(partPathOf(href)))
            QVERIFY2(link["loaded"].toBool(), qPrintable(href.toString()));
    }
}

void ArchiveCorpusTest::explainsBrokenArchive_data()
{
    QTest::addColumn<int>("unused");
    for (const char *name : {"blink_invalid-bad-boundary.mht", "blink_invalid-bad-boundary2.mht",
                             "blink_malformed_mhtml_no_footer.mht", "ie8_x-user-defined.mhtml",
                             "malformed_chrome2016_missing_boundary.mhtml",
                             "malformed_chrome2016_missing_boundary_header.mhtml",
                             "malformed_chrome2016_missing_headers.mhtml",
                             "malformed_chrome2016_unexpected_eof.mhtml"})
        QTest::newRow(name) << 0;
}

void ArchiveCorpusTest::explainsBrokenArchive()
{
    const QString path = corpusFolder + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(m_fixture->open(path));
    const QJsonObject page = PageProbe::survey(m_fixture->page());
    QCOMPARE(page.value("title").toString(), ArchiveProblemText::title());
    QVERIFY(page.value("text").toString().contains(path));
}

ZERAN_WEB_TEST_MAIN(ArchiveCorpusTest)
#include "ArchiveCorpusTest.moc"
