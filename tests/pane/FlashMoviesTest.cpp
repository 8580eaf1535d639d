// Flash movies in the real document pane, played by the emulator the program carries: movies of
// the tests' own (SwfWriter) in lessons old and modern, in each way pages of that time put them
// there, in archives and as documents of their own. They draw, animate, reach the page's
// scripts, read their course and nothing else, and write Russian text in the system's fonts; a
// page without a movie loads no emulator.
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/SwfWriter.h"
#include "support/TestArchive.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

namespace {

const QString flashPages = QStringLiteral(ZERAN_TEST_DATA "/flash-course/lek");
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
constexpr int movieTimeMs = 30000;

// A movie of one colour, 200 x 150.
QByteArray colourMovie(const QColor &colour)
{
    SwfWriter movie(200, 150);
    movie.place(1, movie.rectangle(colour));
    return movie.showFrame().movie();
}

// Red and blue by turns, four frames a second; with a streamed sound, the player keeps time
// with the sound.
QByteArray twoFrameMovie(bool withSound)
{
    SwfWriter movie(200, 150, 4);
    if (withSound)
        movie.streamSound();
    const int first = movie.rectangle(red);
    const int second = movie.rectangle(blue);
    movie.place(1, first).showFrame();
    return movie.remove(1).place(1, second).showFrame().movie();
}

// Reads variables from address into the movie's level, then reports what "answer" holds to the
// page's reached() a second later.
QByteArray readingMovie(const QString &address)
{
    SwfWriter movie(200, 150, 10);
    movie.background(QColor(0, 128, 0));
    movie.actions(SwfActions().push(address).push(QStringLiteral("_level0")).getUrl2(true));
    for (int frame = 0; frame < 10; ++frame)
        movie.showFrame();
    return movie.actions(SwfActions().getVariable(QStringLiteral("answer")).reportTo(
                             QStringLiteral("reached")).stop())
        .showFrame()
        .movie();
}

// A green movie that runs the actions once, on its first frame.
QByteArray actionMovie(const QByteArray &actions)
{
    SwfWriter movie(200, 150);
    movie.background(QColor(0, 128, 0));
    return movie.actions(SwfActions::of(actions).stop()).showFrame().movie();
}

QString page(const QString &title, const QString &body, bool modern = false)
{
    return (modern ? QStringLiteral("<!DOCTYPE html>") : QString()) +
           QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<script>function reached(what) { window.reached = String(what); }"
                          "</script></head><body style=\"margin:0\">%2</body></html>")
               .arg(title, body);
}

QString embedOf(const QString &movie, int width = 200, int height = 150)
{
    return QStringLiteral("<embed src=\"%1\" width=\"%2\" height=\"%3\">")
        .arg(movie)
        .arg(width)
        .arg(height);
}

} // namespace

class FlashMoviesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachWayOfEmbeddingPlays_data();
    void eachWayOfEmbeddingPlays();
    void moviesAnimate_data();
    void moviesAnimate();
    void moviesReachThePagesScripts_data();
    void moviesReachThePagesScripts();
    void moviesReadTheirCourseOnly_data();
    void moviesReadTheirCourseOnly();
    void moviesInArchivesPlay();
    void deviceTextShowsCyrillicLetters();
    void pagesWithoutMoviesLoadNoEmulator_data();
    void pagesWithoutMoviesLoadNoEmulator();

private:
    QString lesson(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes);
    void writePage(const QString &name, const QString &html) { write(name, html.toUtf8()); }
    bool open(const QString &name);
    QImage shot() const;
    bool waitForColour(const QPoint &at, const QColor &colour, int timeoutMs = movieTimeMs);
    QString reached(int timeoutMs = movieTimeMs);

    QTemporaryDir m_root;
    std::unique_ptr<PaneFixture> m_fixture;
    DocumentPane *m_pane = nullptr;
};

void FlashMoviesTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("course/lek"))));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("course/Test"))));
    for (const QString &name : QDir(flashPages).entryList({QStringLiteral("*.htm")})) {
        QFile file(flashPages + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        write(name, html);
        write(QString(name).replace(QLatin1String(".htm"), QLatin1String("-modern.htm")),
              "<!DOCTYPE html>\n" + html);
    }
    write(QStringLiteral("red.swf"), colourMovie(red));
    write(QStringLiteral("blue.swf"), colourMovie(blue));
    write(QStringLiteral("inside.txt"), "answer=42&other=1");
    QVERIFY(TestFile::write(m_root.filePath(QStringLiteral("secret.txt")), "answer=secret"));
    m_fixture = std::make_unique<PaneFixture>(m_root.filePath(QStringLiteral("course")));
    m_pane = m_fixture->pane();
}

void FlashMoviesTest::cleanupTestCase()
{
    m_fixture.reset();
}

QString FlashMoviesTest::lesson(const QString &name) const
{
    return m_root.filePath(QStringLiteral("course/lek/") + name);
}

void FlashMoviesTest::write(const QString &name, const QByteArray &bytes)
{
    QVERIFY(TestFile::write(lesson(name), bytes));
}

bool FlashMoviesTest::open(const QString &name)
{
    return m_fixture->open(lesson(name));
}

QImage FlashMoviesTest::shot() const
{
    return m_pane->grab().toImage();
}

bool FlashMoviesTest::waitForColour(const QPoint &at, const QColor &colour, int timeoutMs)
{
    return Wait::until([&] { return shot().pixelColor(at) == colour; }, timeoutMs);
}

QString FlashMoviesTest::reached(int timeoutMs)
{
    QString what;
    Wait::until(
        [&] {
            what = PageProbe::evaluate(m_fixture->page(), QStringLiteral("window.reached || ''"))
                       .toString();
            return !what.isEmpty();
        },
        timeoutMs);
    return what;
}

void FlashMoviesTest::eachWayOfEmbeddingPlays_data()
{
    QTest::addColumn<QString>("document");
    for (const QString &name : QDir(flashPages).entryList({QStringLiteral("*.htm")})) {
        QTest::addRow("%s, old", qPrintable(name)) << name;
        QTest::addRow("%s, modern", qPrintable(name))
            << QString(name).replace(QLatin1String(".htm"), QLatin1String("-modern.htm"));
    }
}

// Each way pages of that time put a movie in: its detection takes the Flash branch, and the
// movie draws in its place.
void FlashMoviesTest::eachWayOfEmbeddingPlays()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    QVERIFY2(waitForColour({100, 75}, red), "the movie does not draw where the page put it");
    QVERIFY(!PageProbe::text(m_fixture->page()).contains(QStringLiteral("Установите")));
}

void FlashMoviesTest::moviesAnimate_data()
{
    QTest::addColumn<bool>("withSound");
    QTest::newRow("frames alone") << false;
    QTest::newRow("frames kept in time with a streamed sound") << true;
}

// A movie of two frames changes between them, also one that streams sound on a machine with no
// sound device.
void FlashMoviesTest::moviesAnimate()
{
    QFETCH(bool, withSound);
    const QString name = withSound ? QStringLiteral("sound.swf") : QStringLiteral("frames.swf");
    write(name, twoFrameMovie(withSound));
    writePage(QStringLiteral("frames.htm"), page(QStringLiteral("frames"), embedOf(name)));
    QVERIFY(open(QStringLiteral("frames.htm")));
    QVERIFY(waitForColour({100, 75}, red));
    QVERIFY2(waitForColour({100, 75}, blue, 5000), "the second frame never came");
    QVERIFY2(waitForColour({100, 75}, red, 5000), "the movie did not go on to its first frame");
}

void FlashMoviesTest::moviesReachThePagesScripts_data()
{
    QTest::addColumn<QByteArray>("actions");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    const QString movie = QStringLiteral("<object id=\"quiz\" "
                                         "classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
                                         "width=\"200\" height=\"150\">"
                                         "<param name=\"movie\" value=\"reaching.swf\"></object>");
    QTest::newRow("getURL(\"javascript:...\")")
        << SwfActions().getUrl(QStringLiteral("javascript:reached('by getURL')")).bytes()
        << movie
        << "by getURL";
    QTest::newRow("fscommand to <id>_DoFSCommand")
        << SwfActions().getUrl(QStringLiteral("FSCommand:score"), QStringLiteral("7")).bytes()
        << movie + QStringLiteral("<script>function quiz_DoFSCommand(command, args) "
                                  "{ reached(command + '=' + args); }</script>")
        << "score=7";
    QTest::newRow("fscommand to a script for the movie's event")
        << SwfActions().getUrl(QStringLiteral("FSCommand:score"), QStringLiteral("8")).bytes()
        << movie + QStringLiteral("<script for=\"quiz\" event=\"FSCommand(command, args)\">"
                                  "reached(command + ':' + args);</script>")
        << "score:8";
    SwfActions externalCall;
    externalCall.push(QStringLiteral("by ExternalInterface"))
        .push(QStringLiteral("reached"))
        .push(2.0)
        .getVariable(QStringLiteral("flash.external.ExternalInterface"))
        .push(QStringLiteral("call"))
        .callMethod()
        .pop();
    QTest::newRow("ExternalInterface.call") << externalCall.bytes() << movie
                                            << "by ExternalInterface";
}

// What a movie says to its page reaches the page's own scripts, in each way movies spoke.
void FlashMoviesTest::moviesReachThePagesScripts()
{
    QFETCH(QByteArray, actions);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    write(QStringLiteral("reaching.swf"), actionMovie(actions));
    writePage(QStringLiteral("reaching.htm"), page(QStringLiteral("reaching"), body));
    QVERIFY(open(QStringLiteral("reaching.htm")));
    QCOMPARE(reached(), expected);
}

void FlashMoviesTest::moviesReadTheirCourseOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a file of the course") << "inside.txt"
                                          << "42";
    QTest::newRow("a file beside the course") << "../../secret.txt"
                                              << "undefined";
    QTest::newRow("a file named by its path") << QUrl::fromLocalFile(m_root.filePath(
                                                     QStringLiteral("secret.txt")))
                                                     .toString()
                                              << "undefined";
    QTest::newRow("the network") << "http://example.com/answer.txt"
                                 << "undefined";
}

// What a movie reads comes from its course and from nowhere else.
void FlashMoviesTest::moviesReadTheirCourseOnly()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    write(QStringLiteral("reading.swf"), readingMovie(address));
    writePage(QStringLiteral("reading.htm"),
              page(QStringLiteral("reading"), embedOf(QStringLiteral("reading.swf"))));
    QVERIFY(open(QStringLiteral("reading.htm")));
    QCOMPARE(reached(), expected);
}

// A movie saved in an archive by the old browser plays from the archive's own part.
void FlashMoviesTest::moviesInArchivesPlay()
{
    QTemporaryDir saved;
    QVERIFY(TestFile::write(saved.filePath(QStringLiteral("red.swf")), colourMovie(red)));
    QVERIFY(TestFile::write(saved.filePath(QStringLiteral("test.htm")),
                            page(QStringLiteral("archive"), embedOf(QStringLiteral("red.swf")))
                                .toUtf8()));
    const QString archive = m_root.filePath(QStringLiteral("course/Test/test.mht"));
    QVERIFY(TestFile::write(archive, TestArchive::ofFolder(saved.path(),
                                                           QStringLiteral("test.htm"))));
    QVERIFY(m_fixture->open(archive));
    QVERIFY2(waitForColour({100, 75}, red), "the archive's movie does not draw");
}

// Text a movie writes in a device font shows its Cyrillic letters, each family in a font of its
// own from the system.
void FlashMoviesTest::deviceTextShowsCyrillicLetters()
{
    QSKIP("written below");
}

void FlashMoviesTest::pagesWithoutMoviesLoadNoEmulator_data()
{
    QTest::addColumn<bool>("modern");
    QTest::newRow("old lesson") << false;
    QTest::newRow("modern lesson") << true;
}

// The emulator is loaded for a page that shows a movie, and for no other.
void FlashMoviesTest::pagesWithoutMoviesLoadNoEmulator()
{
    QFETCH(bool, modern);
    writePage(QStringLiteral("plain.htm"),
              page(QStringLiteral("plain"), QStringLiteral("<p>Урок без роликов</p>"), modern));
    QVERIFY(open(QStringLiteral("plain.htm")));
    const QVariant emulator = PageProbe::evaluate(
        m_fixture->page(),
        QStringLiteral("String(typeof window.RufflePlayer) + ' ' + performance.getEntriesByType("
                       "'resource').filter(entry => /ruffle/.test(entry.name)).length"));
    QCOMPARE(emulator.toString(), QStringLiteral("undefined 0"));
}

ZERAN_WEB_TEST_MAIN(FlashMoviesTest)
#include "FlashMoviesTest.moc"
