// What the engine gets of a file the program serves, for the course's files and the archive's
// parts alike: each kind of file for each purpose, made ready or left as it lies, with its type.
#include "navigation/pane/serving/ServedContent.h"
#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/PluginPage.h"
#include "navigation/pane/flash/movies/OldMovieText.h"
#include "navigation/pane/serving/RewriteLimits.h"
#include "support/SwfWriter.h"

#include <QTest>

namespace {

using Purpose = ServedContent::Purpose;
using Kind = ServedContent::Answer::Kind;

// The text is single-byte Cyrillic in the character set that the meta element names, and it is not
// valid UTF-8. The rows that serve this page to the course therefore expect windows-1251 in the
// type.
const QByteArray oldPage =
    "<html><head><meta charset=\"windows-1251\"></head><body><p>\xd3\xf0\xee\xea</p></body></html>";
// Names no character set, so the course's rows expect the served type to say utf-8 for it.
const QByteArray modernPage = "<!DOCTYPE html><html><body><p>Lesson</p></body></html>";
// Has the doctype of the modern page, so that what sets its row apart from that page's is the
// embed element.
const QByteArray pluginPage = "<!DOCTYPE html><html><body><embed src=\"m.swf\"></body></html>";
const QByteArray oldSheet = "p { filter: alpha(opacity=50); }";

// The Cyrillic device text matters: the "unicode" check wants a body that differs from these
// bytes, so the movie must hold something for the rewriting to change.
QByteArray flash5Movie()
{
    SwfWriter writer(100, 100, 12, 5);
    writer.place(1, writer.deviceText(QStringLiteral("Arial"), QStringLiteral("Привет")));
    return writer.showFrame().movie();
}

// Holds a shape and no text. The same movie serves two rows: wrapped in a page as a frame, left as
// it lies when shown.
QByteArray flash8Movie()
{
    SwfWriter writer(100, 100);
    writer.place(1, writer.rectangle(Qt::red));
    return writer.showFrame().movie();
}

// A file of these bytes; a size beyond them stands for a file too large to be read whole, and
// reading it whole fails the test.
ServedContent::File fileOf(const QString &name, const QByteArray &type, const QByteArray &bytes,
                           qint64 size = -1, const QByteArray &charset = {})
{
    // A negative size, the default, means the real length of the bytes. A size given by the caller
    // is claimed as it stands, while the start reader still hands out no more than the bytes there
    // are.
    const bool readable = size < 0;
    return {name,
            type,
            charset,
            readable ? bytes.size() : size,
            [bytes](qint64 length) { return bytes.left(qsizetype(length)); },
            [bytes, readable] {
                // qFail records the failure and does not leave the lambda, unlike the QFAIL macro,
                // whose bare return would not compile where bytes must be returned.
                if (!readable)
                    QTest::qFail("read whole", __FILE__, __LINE__);
                return bytes;
            }};
}

// An archive's references are pointed into it by the program; here marked so.
ServedContent::Source archive(bool oldEngine)
{
    // The mark goes in front of the content, so one startsWith shows both that the references were
    // pointed into the archive and that the later rewriting put nothing before them.
    return {true, oldEngine, [](const QByteArray &bytes) {
                return "<!-- into -->" + bytes;
            }};
}

} // namespace

class ServedContentTest : public QObject
{
    Q_OBJECT

private slots:
    void decidesWhatTheEngineGets_data();
    void decidesWhatTheEngineGets();
};

void ServedContentTest::decidesWhatTheEngineGets_data()
{
    QTest::addColumn<ServedContent::File>("file");
    // The purpose and the kind travel through the table as int and are compared or cast back in
    // the test.
    QTest::addColumn<int>("purpose");
    QTest::addColumn<ServedContent::Source>("source");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("type");
    // What the body made must be: "=" the file as it is, "layer" the old engine's rewrite,
    // "plug-ins" the plug-in parts, "movie page" a page that plays the movie, "unicode" the
    // movie in the strings of today's, "sheet" the old style sheet's rewrite, "into" the
    // archive's references, "" nothing (as it lies).
    QTest::addColumn<QStringList>("made");

    // A source made by default stands for the course's own files, which have no references to
    // point anywhere.
    const ServedContent::Source course;
    const int shown = int(Purpose::Shown);
    const int read = int(Purpose::Read);
    const int frame = int(Purpose::Frame);
    const int made = int(Kind::Made);
    const int lies = int(Kind::AsItLies);
    const QByteArray flash = "application/x-shockwave-flash";
    const QByteArray html1251 = "text/html; charset=windows-1251";
    // One byte above the limit, the smallest size that has to be refused, so a check that is off
    // by one shows.
    const qint64 tooLargePage = RewriteLimits::largestPage + 1;
    const qint64 tooLargeSheet = RewriteLimits::largestStyleSheet + 1;

    QTest::newRow("movie as a frame")
        << fileOf("m.swf", flash, flash8Movie()) << frame << course << made
        << QByteArray("text/html; charset=utf-8") << QStringList{"movie page"};
    QTest::newRow("movie of Flash 5, Russian text")
        << fileOf("m.swf", flash, flash5Movie()) << shown << course << made << flash
        << QStringList{"unicode"};
    QTest::newRow("movie of Flash 8") << fileOf("m.swf", flash, flash8Movie()) << shown << course
                                      << lies << flash << QStringList{};
    QByteArray huge = flash5Movie();
    // Bytes 4 to 7 of a movie's header give its inflated length, lowest byte first: 00 00 00 02 is
    // 2 * 16777216 = 33554432 bytes. The length 4 is passed because the literal begins with a zero
    // byte, at which a plain string would end.
    huge.replace(4, 4, QByteArray("\x00\x00\x00\x02", 4));
    // Eight bytes of header are all that can be read here, and the claimed size is just 64. The
    // refusal must come from the length in the header, without the movie being read whole.
    QTest::newRow("movie of Flash 5 larger inflated than the rewriting takes")
        << fileOf("m.swf", flash, huge.left(8), 64) << shown << course << lies << flash
        << QStringList{};
    // The name has no suffix, so the type alone tells that this is a movie. The body must equal
    // the rewritten movie exactly, which leaves no place for the archive's mark.
    QTest::newRow("movie named by its type in an archive")
        << fileOf("part", flash, flash5Movie()) << shown << archive(true) << made << flash
        << QStringList{"unicode"};

    QTest::newRow("old page") << fileOf("1.htm", "text/html", oldPage) << shown << course << made
                              << html1251 << QStringList{"layer"};
    // A script gets the page's own bytes without the layer, but the answer is still a made one
    // whose type states the character set.
    QTest::newRow("old page read by a script") << fileOf("1.htm", "text/html", oldPage) << read
                                               << course << made << html1251 << QStringList{"="};
    QTest::newRow("old page as a frame") << fileOf("1.htm", "text/html", oldPage) << frame << course
                                         << made << html1251 << QStringList{"layer"};
    QTest::newRow("modern page with plug-ins")
        << fileOf("2.htm", "text/html", pluginPage) << shown << course << made
        << QByteArray("text/html; charset=utf-8") << QStringList{"plug-ins"};
    QTest::newRow("modern page") << fileOf("3.htm", "text/html", modernPage) << shown << course
                                 << made << QByteArray("text/html; charset=utf-8")
                                 << QStringList{"="};
    // The character set must be found in the start of the page, since reading it whole fails the
    // test. The type is completed even though the page itself lies as it is.
    QTest::newRow("page larger than any of that time")
        << fileOf("4.htm", "text/html", "<meta charset=\"utf-8\"><p>", tooLargePage) << shown
        << course << lies << QByteArray("text/html; charset=utf-8") << QStringList{};

    QTest::newRow("style sheet") << fileOf("a.css", "text/css", oldSheet) << shown << course << made
                                 << QByteArray("text/css") << QStringList{"sheet"};
    // Unlike a page, a style sheet for a script is left as it lies: there is no character set to
    // add to its type.
    QTest::newRow("style sheet read by a script")
        << fileOf("a.css", "text/css", oldSheet) << read << course << lies << QByteArray("text/css")
        << QStringList{};
    QTest::newRow("style sheet larger than any of that time")
        << fileOf("a.css", "text/css", oldSheet, tooLargeSheet) << shown << course << lies
        << QByteArray("text/css") << QStringList{};

    QTest::newRow("old archive's old page")
        << fileOf("p.htm", "text/html", oldPage) << shown << archive(true) << made << html1251
        << QStringList{"into", "layer"};
    // The character set that comes with the file wins over the one the page's meta element names:
    // koi8-r is expected, not windows-1251.
    QTest::newRow("old archive's page that declares its character set")
        << fileOf("p.htm", "text/html", oldPage, -1, "koi8-r") << shown << archive(true) << made
        << QByteArray("text/html; charset=koi8-r") << QStringList{"into", "layer"};
    // The same bytes as in the old archive's row, but the source's engine flag is off: no layer is
    // asked for, and the type stays bare, without the character set the page declares.
    QTest::newRow("modern archive's page written the old way")
        << fileOf("p.htm", "text/html", oldPage) << shown << archive(false) << made
        << QByteArray("text/html") << QStringList{"into", "="};
    QTest::newRow("archive's page read by a script")
        << fileOf("p.htm", "text/html", oldPage) << read << archive(true) << made << html1251
        << QStringList{"="};
    QTest::newRow("old archive's style sheet")
        << fileOf("a.css", "text/css", oldSheet) << shown << archive(true) << made
        << QByteArray("text/css") << QStringList{"into", "sheet"};
    QTest::newRow("modern archive's style sheet")
        << fileOf("a.css", "text/css", oldSheet) << shown << archive(false) << made
        << QByteArray("text/css") << QStringList{"into"};
    // XHTML keeps its type without a character set, even from an archive of the old engine. The
    // mark is the one change the row looks for.
    QTest::newRow("archive's XHTML page")
        << fileOf("x.xhtml", "application/xhtml+xml", modernPage) << shown << archive(true) << made
        << QByteArray("application/xhtml+xml") << QStringList{"into"};

    QTest::newRow("picture") << fileOf("a.png", "image/png", "PNG") << shown << course << lies
                             << QByteArray("image/png") << QStringList{};
    // A line break cannot be part of a media type. The whole type is replaced by the general one;
    // the readable beginning, text/plain, is not kept.
    QTest::newRow("type that is no token")
        << fileOf("a.bin", "text/plain\r\nX-Evil: 1", "x") << shown << archive(true) << lies
        << QByteArray("application/octet-stream") << QStringList{};
}

void ServedContentTest::decidesWhatTheEngineGets()
{
    QFETCH(ServedContent::File, file);
    QFETCH(int, purpose);
    QFETCH(ServedContent::Source, source);
    QFETCH(int, kind);
    QFETCH(QByteArray, type);
    QFETCH(QStringList, made);
    const ServedContent::Answer answer = ServedContent::of(file, Purpose(purpose), source);
    QCOMPARE(int(answer.kind), kind);
    QCOMPARE(answer.type, type);
    // A row that claims more than it holds gets no bytes to compare: size 64 against a start of 8
    // gives an empty array. The bytes come from the start reader, because the other one fails the
    // test for such rows.
    const QByteArray bytes = file.size <= file.start(file.size).size() ? file.start(file.size) : "";
    for (const QString &what : made) {
        // The end is compared and not the whole body, since an archive's mark may stand in front
        // of an unchanged page.
        if (what == QLatin1String("="))
            QVERIFY(answer.body.endsWith(bytes));
        else if (what == QLatin1String("layer"))
            QVERIFY(answer.body.contains(OldEnginePage::layerScriptPath().toUtf8()));
        else if (what == QLatin1String("plug-ins"))
            QVERIFY(answer.body.contains(PluginPage::scriptPath().toUtf8()));
        else if (what == QLatin1String("movie page"))
            QVERIFY(answer.body.contains(file.name.toUtf8()) &&
                    answer.body.contains(PluginPage::scriptPath().toUtf8()));
        else if (what == QLatin1String("unicode"))
            QVERIFY(answer.body == OldMovieText::inUnicode(bytes) && answer.body != bytes);
        else if (what == QLatin1String("sheet"))
            QVERIFY(answer.body.contains("--zeran-filter"));
        else if (what == QLatin1String("into"))
            QVERIFY(answer.body.startsWith("<!-- into -->"));
    }
    // An answer that says the file lies as it is must carry no body.
    if (made.isEmpty())
        QVERIFY(answer.body.isEmpty());
}

QTEST_GUILESS_MAIN(ServedContentTest)
#include "ServedContentTest.moc"
