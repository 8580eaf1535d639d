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
QByteArray twoFrameMovie(bool withSound, const QSize &size = {200, 150})
{
    SwfWriter movie(size.width(), size.height(), 4);
    if (withSound)
        movie.streamSound();
    const int first = movie.rectangle(red);
    const int second = movie.rectangle(blue);
    movie.place(1, first).showFrame();
    return movie.remove(1).place(1, second).showFrame().movie();
}

// Red and blue by turns, four frames a second, telling the page's frameShown() of each.
QByteArray reportingTwoFrameMovie()
{
    SwfWriter movie(200, 150, 4);
    const int first = movie.rectangle(red);
    const int second = movie.rectangle(blue);
    const SwfActions told = SwfActions().getUrl(QStringLiteral("javascript:frameShown()"));
    movie.place(1, first).actions(told).showFrame();
    return movie.remove(1).place(1, second).actions(told).showFrame().movie();
}

// Red and blue by turns, four frames a second: a second without sound, a second of a tone and
// four seconds of silence again. The last frame before the tone tells the page's heard().
QByteArray soundAfterSilenceMovie()
{
    SwfWriter movie(200, 150, 4);
    movie.streamSound();
    const int first = movie.rectangle(red);
    const int second = movie.rectangle(blue);
    movie.place(1, first);
    for (int frame = 0; frame < 24; ++frame) {
        movie.remove(1).place(1, frame % 2 ? second : first);
        if (frame == 3)
            movie.actions(SwfActions().getUrl(QStringLiteral("javascript:heard('before')")));
        if (frame >= 4 && frame < 8)
            movie.showFrame();
        else
            movie.showSilentFrame();
    }
    return movie.movie();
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
    return movie
        .actions(SwfActions()
                     .getVariable(QStringLiteral("answer"))
                     .reportTo(QStringLiteral("reached"))
                     .stop())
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

// Notes each sound output of the engine the page's movies open, before the layer takes over the
// engine's outputs.
const QString soundOutputsCounted =
    QStringLiteral("<script>window.soundOutputs = [];"
                   "const EngineOutput = window.AudioContext;"
                   "window.AudioContext = function (options) {"
                   "    const output = new EngineOutput(options);"
                   "    soundOutputs.push(output);"
                   "    return output;"
                   "};"
                   "function heard(when) {"
                   "    window.heardWhen = window.heardWhen || when + ' ' + soundOutputs.length;"
                   "}</script>");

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
    void everyMovieWithSoundOfAPageAnimates();
    void moviePicturesChangeAsTheMovieDoes_data();
    void moviePicturesChangeAsTheMovieDoes();
    void aStoppedMovieShowsAgainAfterItsSizeChanged();
    void silentMoviesOpenNoSoundOutput();
    void aMoviesSoundOutputOpensWithItsSoundAndSleepsInSilence();
    void moviesAnimateAfterTheWindowWasMinimized();
    void moviesReachThePagesScripts_data();
    void moviesReachThePagesScripts();
    void moviesReadTheirCourseOnly_data();
    void moviesReadTheirCourseOnly();
    void moviesInArchivesPlay_data();
    void moviesInArchivesPlay();
    void deviceTextShowsCyrillicLetters();
    void pagesWithoutMoviesLoadNoEmulator_data();
    void pagesWithoutMoviesLoadNoEmulator();
    void moviesShowAsDocuments_data();
    void moviesShowAsDocuments();
    void unplayableMoviesGetTheProgramsLine_data();
    void unplayableMoviesGetTheProgramsLine();
    void flexBuilderPagesPlayTheirMovie_data();
    void flexBuilderPagesPlayTheirMovie();
    void theNextDocumentLetsTheMovieGo();
    void mediaPlayerObjectsPlayTheirRecordings_data();
    void mediaPlayerObjectsPlayTheirRecordings();

private:
    QString lesson(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes);
    void writePage(const QString &name, const QString &html) { write(name, html.toUtf8()); }
    bool open(const QString &name);
    QImage shot() const;
    bool waitForColour(const QPoint &at, const QColor &colour, int timeoutMs = movieTimeMs);
    QString reached(int timeoutMs = movieTimeMs);
    QString soundOutputs();
    bool movieChangesFrames();
    double msBetweenFrames(int frames);
    QVariant evaluate(const QString &script);
    QImage deviceTextShot(const QString &font, int version = 8);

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

QVariant FlashMoviesTest::evaluate(const QString &script)
{
    return PageProbe::evaluate(m_fixture->page(), script);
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

// More movies with streamed sound on one page than the engine opens sound outputs for (16): a
// movie left without an output would wait for its sound on its first frame for good; each one
// changes its frames, and the page opens no more outputs than the engine has.
void FlashMoviesTest::everyMovieWithSoundOfAPageAnimates()
{
    constexpr int movies = 20;
    constexpr int perRow = 10;
    const QSize size(40, 30);
    write(QStringLiteral("small-sound.swf"), twoFrameMovie(true, size));
    QString body;
    QList<QPoint> centres;
    for (int index = 0; index < movies; ++index) {
        const QPoint corner(50 * (index % perRow), 50 * (index / perRow));
        centres.append(corner + QPoint(size.width() / 2, size.height() / 2));
        body += QStringLiteral("<div style=\"position:absolute;left:%1px;top:%2px\">%3</div>")
                    .arg(corner.x())
                    .arg(corner.y())
                    .arg(embedOf(QStringLiteral("small-sound.swf"), size.width(), size.height()));
    }
    writePage(QStringLiteral("many-sounds.htm"),
              page(QStringLiteral("many sounds"), soundOutputsCounted + body));
    QVERIFY(open(QStringLiteral("many-sounds.htm")));
    QList<bool> sawRed(movies), sawBlue(movies);
    const auto allChanged = [&] {
        const QImage image = shot();
        for (int index = 0; index < movies; ++index) {
            const QColor colour = image.pixelColor(centres[index]);
            sawRed[index] = sawRed[index] || colour == red;
            sawBlue[index] = sawBlue[index] || colour == blue;
        }
        return !sawRed.contains(false) && !sawBlue.contains(false);
    };
    if (!Wait::until(allChanged, movieTimeMs)) {
        QStringList still;
        for (int index = 0; index < movies; ++index) {
            if (!sawRed[index] || !sawBlue[index])
                still.append(QString::number(index + 1));
        }
        QFAIL(qPrintable(QStringLiteral("movies that kept one frame: ") + still.join(u' ')));
    }
    QVERIFY2(evaluate(QStringLiteral("soundOutputs.length")).toInt() <= 16,
             qPrintable(soundOutputs()));
}

void FlashMoviesTest::moviePicturesChangeAsTheMovieDoes_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::addColumn<QList<QColor>>("colours");
    // Ten frames a second: two seconds of one picture, then another, where the movie stops.
    SwfWriter resting(200, 150, 10);
    resting.place(1, resting.rectangle(red));
    for (int frame = 0; frame < 20; ++frame)
        resting.showFrame();
    resting.remove(1).place(1, resting.rectangle(blue)).actions(SwfActions().stop()).showFrame();
    QTest::newRow("a picture that stayed the same for two seconds")
        << resting.movie() << QList<QColor>{red, blue};
    // The player draws the gradient the same way in both frames, only through another colour
    // filter.
    SwfWriter filtered(200, 150, 4);
    filtered.place(1, filtered.gradientRectangle(red));
    filtered.paint(1, blue).showFrame().paint(1, QColor(0, 255, 0)).showFrame();
    QTest::newRow("a gradient whose colour transform alone changes")
        << filtered.movie() << QList<QColor>{blue, QColor(0, 255, 0), blue};
}

// Each change of a movie's picture shows, also where the player draws the same shapes with a
// changed colour filter, and after its picture stayed the same long enough for the layer to
// stop drawing it.
void FlashMoviesTest::moviePicturesChangeAsTheMovieDoes()
{
    QFETCH(QByteArray, movie);
    QFETCH(QList<QColor>, colours);
    write(QStringLiteral("changing.swf"), movie);
    writePage(QStringLiteral("changing.htm"),
              page(QStringLiteral("changing"), embedOf(QStringLiteral("changing.swf"))));
    QVERIFY(open(QStringLiteral("changing.htm")));
    for (const QColor &colour : colours) {
        QVERIFY2(waitForColour({100, 75}, colour),
                 qPrintable(QStringLiteral("never showed ") + colour.name()));
    }
}

// The player's canvas is cleared when the movie's size changes; a movie that stopped long ago
// draws its picture again.
void FlashMoviesTest::aStoppedMovieShowsAgainAfterItsSizeChanged()
{
    write(QStringLiteral("stopped-green.swf"), actionMovie(SwfActions().bytes()));
    QVERIFY(open(QStringLiteral("stopped-green.swf")));
    const QColor green(0, 128, 0);
    QVERIFY(waitForColour({100, 75}, green));
    const QSize size = m_pane->size();
    const QSize larger = size + QSize(200, 100);
    m_pane->resize(larger);
    const QString canvasWidth =
        QStringLiteral("document.querySelector('ruffle-embed').shadowRoot.querySelector('canvas')"
                       ".width");
    const bool resized =
        Wait::until([&] { return evaluate(canvasWidth).toInt() == larger.width(); }, movieTimeMs);
    const bool shown = resized && waitForColour({larger.width() - 20, larger.height() - 20}, green);
    m_pane->resize(size);
    QVERIFY2(resized, "the player kept its canvas's size");
    QVERIFY2(shown, "the stopped movie's picture did not come back");
}

QString FlashMoviesTest::soundOutputs()
{
    return evaluate(QStringLiteral("soundOutputs.map(output => output.state).join(' ')"))
        .toString();
}

// Whether the movie's picture changes between red and blue, and back.
bool FlashMoviesTest::movieChangesFrames()
{
    return waitForColour({100, 75}, red) && waitForColour({100, 75}, blue, 5000) &&
           waitForColour({100, 75}, red, 5000);
}

// A movie that plays no sound opens none of the engine's sound outputs.
void FlashMoviesTest::silentMoviesOpenNoSoundOutput()
{
    write(QStringLiteral("silent.swf"), twoFrameMovie(false));
    writePage(QStringLiteral("silent.htm"),
              page(QStringLiteral("silent"),
                   soundOutputsCounted + embedOf(QStringLiteral("silent.swf"))));
    QVERIFY(open(QStringLiteral("silent.htm")));
    QVERIFY(movieChangesFrames());
    QVERIFY(movieChangesFrames());
    QCOMPARE(soundOutputs(), QString());
}

// A movie's sound output opens with the first sound the movie makes, not before; it sleeps
// once the movie has been silent for a while, and the movie's next sound wakes it again, while
// the movie changes its frames all along.
void FlashMoviesTest::aMoviesSoundOutputOpensWithItsSoundAndSleepsInSilence()
{
    write(QStringLiteral("later-sound.swf"), soundAfterSilenceMovie());
    writePage(QStringLiteral("later-sound.htm"),
              page(QStringLiteral("later sound"),
                   soundOutputsCounted + embedOf(QStringLiteral("later-sound.swf"))));
    QVERIFY(open(QStringLiteral("later-sound.htm")));
    QVERIFY(Wait::until(
        [&] { return !evaluate(QStringLiteral("window.heardWhen || ''")).toString().isEmpty(); },
        movieTimeMs));
    QCOMPARE(evaluate(QStringLiteral("heardWhen")).toString(), QStringLiteral("before 0"));
    QVERIFY2(Wait::until([&] { return soundOutputs() == QLatin1String("running"); }, movieTimeMs),
             qPrintable(soundOutputs()));
    QVERIFY2(Wait::until([&] { return soundOutputs() == QLatin1String("suspended"); }, movieTimeMs),
             qPrintable(soundOutputs()));
    QVERIFY(movieChangesFrames());
    QVERIFY2(Wait::until([&] { return soundOutputs() == QLatin1String("running"); }, movieTimeMs),
             qPrintable(soundOutputs()));
    QVERIFY(movieChangesFrames());
}

// The mean time between the movie's last frames, once it has shown that many more.
double FlashMoviesTest::msBetweenFrames(int frames)
{
    const int before = evaluate(QStringLiteral("movieFrames.length")).toInt();
    if (!Wait::until(
            [&] {
                return evaluate(QStringLiteral("movieFrames.length")).toInt() >= before + frames;
            },
            movieTimeMs))
        return -1;
    return evaluate(QStringLiteral("(times => (times[times.length - 1] - times[times.length - %1]) "
                                   "/ %2)(movieFrames)")
                        .arg(frames)
                        .arg(frames - 1))
        .toDouble();
}

// A movie goes on at its frame rate, with its pictures, once the reader brings the window back
// from the task bar.
void FlashMoviesTest::moviesAnimateAfterTheWindowWasMinimized()
{
    write(QStringLiteral("reporting.swf"), reportingTwoFrameMovie());
    writePage(QStringLiteral("reporting.htm"),
              page(QStringLiteral("reporting"),
                   QStringLiteral("<script>window.movieFrames = [];"
                                  "function frameShown() { movieFrames.push(performance.now()); }"
                                  "</script>") +
                       embedOf(QStringLiteral("reporting.swf"))));
    QVERIFY(open(QStringLiteral("reporting.htm")));
    const double before = msBetweenFrames(6);
    QVERIFY(before > 0);
    m_pane->showMinimized();
    const bool hidden = Wait::until(
        [&] { return evaluate(QStringLiteral("document.hidden")).toBool(); }, movieTimeMs);
    m_pane->showNormal();
    QVERIFY(hidden);
    QVERIFY(QTest::qWaitForWindowExposed(m_pane, Wait::windowTimeoutMs));
    QVERIFY(Wait::until([&] { return !evaluate(QStringLiteral("document.hidden")).toBool(); },
                        movieTimeMs));
    const double after = msBetweenFrames(6);
    QVERIFY2(
        after > 0 && after < 1.5 * before,
        qPrintable(
            QStringLiteral("%1 ms between frames before, %2 ms after").arg(before).arg(after)));
    QVERIFY(movieChangesFrames());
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
        << SwfActions().getUrl(QStringLiteral("javascript:reached('by getURL')")).bytes() << movie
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
    QTest::newRow("ExternalInterface.call")
        << externalCall.bytes() << movie << "by ExternalInterface";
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
    QTest::newRow("a file named by its path")
        << QUrl::fromLocalFile(m_root.filePath(QStringLiteral("secret.txt"))).toString()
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

void FlashMoviesTest::moviesInArchivesPlay_data()
{
    QTest::addColumn<QString>("movie");
    QTest::newRow("named beside the page") << "red.swf";
    QTest::newRow("named where the old browser saved it") << "file:///C:/Kurs/lek/red.swf";
}

// A movie saved in an archive by the old browser plays from the archive's own part.
void FlashMoviesTest::moviesInArchivesPlay()
{
    QFETCH(QString, movie);
    QTemporaryDir saved;
    QVERIFY(TestFile::write(saved.filePath(QStringLiteral("red.swf")), colourMovie(red)));
    const QString object = QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-"
                                          "444553540000\" width=\"200\" height=\"150\">"
                                          "<param name=\"movie\" value=\"%1\"></object>");
    QVERIFY(TestFile::write(saved.filePath(QStringLiteral("test.htm")),
                            page(QStringLiteral("archive"), object.arg(movie)).toUtf8()));
    const QString archive = m_root.filePath(QStringLiteral("course/Test/test.mht"));
    QVERIFY(
        TestFile::write(archive, TestArchive::ofFolder(saved.path(), QStringLiteral("test.htm"))));
    QVERIFY(m_fixture->open(archive));
    QVERIFY2(waitForColour({100, 75}, red), "the archive's movie does not draw");
}

// Text a movie writes in a device font shows its Cyrillic letters, each family in a font of its
// own from the system, also in a movie of Flash 5.
void FlashMoviesTest::deviceTextShowsCyrillicLetters()
{
    const QImage sans = deviceTextShot(QStringLiteral("_sans"));
    const QImage serif = deviceTextShot(QStringLiteral("_serif"));
    const QImage typewriter = deviceTextShot(QStringLiteral("_typewriter"));
    QVERIFY(!sans.isNull() && !serif.isNull() && !typewriter.isNull());
    QVERIFY2(sans != serif && serif != typewriter && sans != typewriter,
             "the three families share a font");
    QCOMPARE(deviceTextShot(QStringLiteral("Arial")), sans);
    QCOMPARE(deviceTextShot(QStringLiteral("Times New Roman")), serif);
    QCOMPARE(deviceTextShot(QStringLiteral("Courier New")), typewriter);
    QCOMPARE(deviceTextShot(QStringLiteral("Tahoma")), sans);
    // Flash 5 on a Russian Windows wrote the same text in windows-1251.
    QCOMPARE(deviceTextShot(QStringLiteral("Arial"), 5), sans);
}

// The movie's text once it shows letters; a null image when it never does.
QImage FlashMoviesTest::deviceTextShot(const QString &font, int version)
{
    SwfWriter movie(400, 60, 12, version);
    movie.background(Qt::white);
    movie.place(1, movie.deviceText(font, QStringLiteral("Жизнь щедра"), 36));
    write(QStringLiteral("text.swf"), movie.showFrame().movie());
    writePage(QStringLiteral("text.htm"),
              page(QStringLiteral("text"), embedOf(QStringLiteral("text.swf"), 400, 60)));
    if (!open(QStringLiteral("text.htm")))
        return {};
    const QRect area(0, 0, 400, 60);
    QImage text;
    const auto showsLetters = [&] {
        text = shot().copy(area).convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x)
                dark += qGray(text.pixel(x, y)) < 96;
        }
        return dark > 300;
    };
    if (!Wait::until(showsLetters, movieTimeMs))
        return {};
    // Once drawn, the same again a moment later.
    QTest::qWait(300);
    return shot().copy(area).convertToFormat(QImage::Format_RGB32);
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

void FlashMoviesTest::moviesShowAsDocuments_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QPoint>("movieAt");
    // Filling the pane, the movie reaches from its top to its bottom.
    const QPoint filling(100, 680);
    QTest::newRow("a movie named as a document") << "" << false << filling;
    QTest::newRow("a movie behind a link of an old lesson") << "blue.swf" << false << filling;
    QTest::newRow("a movie behind a link of a modern lesson") << "blue.swf" << true << filling;
    QTest::newRow("a page with a movie behind a link of a lesson shown from disk")
        << "embed-embed-modern.htm" << true << QPoint(100, 75);
}

// A movie named as a document, or followed by a reader's click on a link, fills the pane; a page
// with a movie that a lesson shown from disk leads to plays it too.
void FlashMoviesTest::moviesShowAsDocuments()
{
    QFETCH(QString, target);
    QFETCH(bool, modern);
    QFETCH(QPoint, movieAt);
    if (target.isEmpty()) {
        QVERIFY(open(QStringLiteral("blue.swf")));
    } else {
        // A link written by a script names no movie to the program beforehand.
        writePage(QStringLiteral("link.htm"),
                  page(QStringLiteral("link"),
                       QStringLiteral("<a id=\"movie\" style=\"display:block;width:300px;"
                                      "height:100px\">ролик</a><script>document.getElementById("
                                      "'movie').href = ['%1', '%2'].join('.');</script>")
                           .arg(target.section(QLatin1Char('.'), 0, 0),
                                target.section(QLatin1Char('.'), 1)),
                       modern));
        QVERIFY(open(QStringLiteral("link.htm")));
        QCOMPARE(m_pane->url().isLocalFile(), modern);
        const QVariantList box =
            evaluate(
                QStringLiteral("(b => [b.left + 20, b.top + 20])(document.getElementById('movie')"
                               ".getBoundingClientRect())"))
                .toList();
        QCOMPARE(box.size(), 2);
        QTest::mouseClick(m_pane->focusProxy(), Qt::LeftButton, {},
                          QPoint(box[0].toInt(), box[1].toInt()));
    }
    const QColor colour = target.endsWith(QLatin1String(".htm")) ? red : blue;
    QVERIFY2(waitForColour(movieAt, colour), "the movie does not show");
}

void FlashMoviesTest::unplayableMoviesGetTheProgramsLine_data()
{
    QTest::addColumn<QByteArray>("movie");
    QTest::newRow("a file that is no movie")
        << QByteArray("<html><body>Файл не найден на сервере</body></html>");
    QTest::newRow("a missing movie") << QByteArray();
}

// A movie the emulator cannot play gets a line of the program's own in Russian in its place,
// with no link to the web.
void FlashMoviesTest::unplayableMoviesGetTheProgramsLine()
{
    QFETCH(QByteArray, movie);
    const QString name =
        movie.isEmpty() ? QStringLiteral("absent.swf") : QStringLiteral("broken.swf");
    if (!movie.isEmpty())
        write(name, movie);
    writePage(QStringLiteral("unplayable.htm"), page(QStringLiteral("unplayable"), embedOf(name)));
    QVERIFY(open(QStringLiteral("unplayable.htm")));
    QVERIFY2(Wait::until(
                 [&] {
                     return PageProbe::text(m_fixture->page())
                         .contains(QStringLiteral("ролик Flash здесь не "
                                                  "воспроизводится"));
                 },
                 movieTimeMs),
             qPrintable(PageProbe::text(m_fixture->page())));
    QVERIFY(PageProbe::text(m_fixture->page()).contains(name));
    QCOMPARE(
        evaluate(QStringLiteral("document.querySelectorAll('ruffle-embed, a').length")).toInt(), 0);
}

void FlashMoviesTest::flexBuilderPagesPlayTheirMovie_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("movie");
    QTest::newRow("old page") << false << "red";
    QTest::newRow("modern page") << true << "red";
    QTest::newRow("old page, its movie missing") << false << "propala";
    QTest::newRow("modern page, its movie missing") << true << "propala";
}

// A Flex application's page: its detection finds the player, and the movie fills the pane; where
// the movie cannot play, the program's line says so in the movie's place, with its name.
void FlashMoviesTest::flexBuilderPagesPlayTheirMovie()
{
    QFETCH(bool, modern);
    QFETCH(QString, movie);
    QFile flex(flashPages + QStringLiteral("/embed-flex-builder.htm"));
    QVERIFY(flex.open(QIODevice::ReadOnly));
    const QByteArray html =
        flex.readAll().replace("\"src\", \"red\"", "\"src\", \"" + movie.toLatin1() + '"');
    write(QStringLiteral("flex.htm"), modern ? "<!DOCTYPE html>\n" + html : html);
    QVERIFY(open(QStringLiteral("flex.htm")));
    if (movie != QLatin1String("red")) {
        const QString line =
            QStringLiteral("Этот ролик Flash здесь не воспроизводится. (%1.swf)").arg(movie);
        QVERIFY2(Wait::until([&] { return PageProbe::text(m_fixture->page()).contains(line); },
                             movieTimeMs),
                 qPrintable(PageProbe::text(m_fixture->page())));
        return;
    }
    // The movie keeps its shape, and the page's background colour for it lies beside it.
    QVERIFY2(waitForColour({100, 75}, red), qPrintable(PageProbe::text(m_fixture->page())));
    const QSize pane = m_pane->size();
    QVERIFY2(waitForColour({pane.width() - 10, pane.height() - 10}, QColor(0x86, 0x9c, 0xa7), 5000),
             "the movie does not fill the pane");
}

// Another document stops the movie and lets its memory go: the page that played it goes with
// its renderer.
void FlashMoviesTest::theNextDocumentLetsTheMovieGo()
{
    writePage(QStringLiteral("playing.htm"),
              page(QStringLiteral("playing"), embedOf(QStringLiteral("red.swf"))));
    QVERIFY(open(QStringLiteral("playing.htm")));
    QVERIFY(waitForColour({100, 75}, red));
    const QPointer<QWebEnginePage> played = m_fixture->page();
    writePage(QStringLiteral("after.htm"),
              page(QStringLiteral("after"), QStringLiteral("<p>Следующий урок</p>")));
    QVERIFY(open(QStringLiteral("after.htm")));
    QVERIFY(PageProbe::text(m_fixture->page()).contains(QStringLiteral("Следующий урок")));
    QVERIFY(Wait::until([&] { return played.isNull(); }, 5000));
}

void FlashMoviesTest::mediaPlayerObjectsPlayTheirRecordings_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("modern");
    const QString version7 = QStringLiteral(
        "<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" "
        "width=\"320\" height=\"64\"><param name=\"URL\" value=\"%1\">"
        "<param name=\"autoStart\" value=\"false\"></object>");
    const QString version6 = QStringLiteral(
        "<object id=\"Player\" classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" "
        "width=\"320\" height=\"64\"><param name=\"FileName\" value=\"%1\">"
        "<param name=\"AutoStart\" value=\"0\"></object>");
    QTest::newRow("Windows Media Player 7, old lesson") << version7 << false;
    QTest::newRow("Windows Media Player 7, modern lesson") << version7 << true;
    QTest::newRow("Windows Media Player 6.4, old lesson") << version6 << false;
}

// A recording the engine plays plays in the object's place, driven by the page's scripts as the
// player was; one it cannot play gets a line saying so.
void FlashMoviesTest::mediaPlayerObjectsPlayTheirRecordings()
{
    QFETCH(QString, object);
    QFETCH(bool, modern);
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_TEST_DATA "/old-engine-course/lek/chime.wav"),
                        lesson(QStringLiteral("chime.wav"))) ||
            QFile::exists(lesson(QStringLiteral("chime.wav"))));
    const bool version6 = object.contains(QLatin1String("FileName"));
    writePage(QStringLiteral("player.htm"),
              page(QStringLiteral("player"), object.arg(QStringLiteral("chime.wav")), modern));
    QVERIFY(open(QStringLiteral("player.htm")));
    const QString state =
        QStringLiteral("(v => [v.currentSrc.split('/').pop(), v.paused, v.currentTime > 0, "
                       "Math.round(v.volume * 100), getComputedStyle(v).display].join())"
                       "(document.querySelector('video'))");
    QCOMPARE(evaluate(state).toString(), QStringLiteral("chime.wav,true,false,100,inline"));
    evaluate(version6 ? QStringLiteral("Player.Volume = -602; Player.Play()")
                      : QStringLiteral("Player.settings.volume = 50; Player.controls.play()"));
    QVERIFY2(Wait::until(
                 [&] {
                     return evaluate(state).toString().startsWith(
                         QStringLiteral("chime.wav,false,true,50"));
                 },
                 10000),
             qPrintable(evaluate(state).toString()));
    evaluate(version6 ? QStringLiteral("Player.Stop()") : QStringLiteral("Player.controls.stop()"));
    QVERIFY(Wait::until(
        [&] {
            return evaluate(state).toString().startsWith(QStringLiteral("chime.wav,true,false"));
        },
        5000));
    evaluate(version6 ? QStringLiteral("Player.FileName = 'lecture.wmv'")
                      : QStringLiteral("Player.URL = 'lecture.wmv'"));
    QVERIFY(Wait::until(
        [&] {
            return PageProbe::text(m_fixture->page())
                .contains(QStringLiteral("Запись lecture.wmv (формат WMV) "
                                         "здесь не воспроизводится"));
        },
        5000));
}

ZERAN_WEB_TEST_MAIN(FlashMoviesTest)
#include "FlashMoviesTest.moc"
