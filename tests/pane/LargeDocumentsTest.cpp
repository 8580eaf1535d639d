// Documents made to take the program's own memory, as a course made to do harm holds them, each in
// a lesson and in a web archive: movies that inflate far beyond their size, movies and a
// recorded lecture of hundreds of megabytes that take no room on the disk, a page and a style
// sheet of 50 MB at once. The program's own process serves them in pieces or as they lie, and
// stays within its bound; the next lesson comes at once, and a real movie on it plays.
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/guards/RendererMemoryGuard.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/ProcessTreeMemory.h"
#include "support/SwfWriter.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr qint64 megabyte = 1024 * 1024;
// What the program's own process may take above its size at rest while it serves a document:
// the rewrites at once (RewriteLimits::allRewrites) and the engine's own buffers.
constexpr qint64 allowedKiB = 384 * 1024;
// Archives are read up to this size: their large parts are smaller than those of a lesson.
constexpr qint64 archivePart = 90 * megabyte;

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A Flash 5 movie with Russian text that inflates to 64 MiB: a tag of nothing but zeros before
// its end, the whole compressed, as the inflating ones of a course made to do harm are.
QByteArray inflatingMovie()
{
    SwfWriter writer(200, 150, 12, 5);
    writer.place(1, writer.deviceText(QStringLiteral("Arial"), QStringLiteral("Привет")));
    QByteArray movie = writer.showFrame().movie();
    const QByteArray padding =
        u16(quint16(1023 << 6 | 63)) + u32(64 * megabyte) + QByteArray(64 * megabyte, '\0');
    movie.insert(movie.size() - 2, padding);
    movie.replace(4, 4, u32(quint32(movie.size())));
    return "CWS" + movie.mid(3, 5) + qCompress(movie.mid(8), 9).mid(4);
}

// The header of a movie of Flash 5 of that many bytes, the rest of which is left to a hole in
// the file.
QByteArray hugeMovieHeader(qint64 size)
{
    return "FWS" + QByteArray(1, '\5') + u32(quint32(size));
}

// A recording of CD quality whose samples, silence all, are left to a hole in the file.
QByteArray wavHeader(qint64 size)
{
    const quint32 data = quint32(size - 44);
    return "RIFF" + u32(data + 36) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) +
           u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(data);
}

bool writeSparse(const QString &path, const QByteArray &start, qint64 size,
                 const QByteArray &end = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size() ||
        !file.resize(size) || !file.seek(size))
        return false;
    return file.write(end) == end.size();
}

// An archive of a page and one large part, stored as it is, the part's bytes left to a hole.
bool writeArchiveWithHole(const QString &path, const QByteArray &page, const QByteArray &partName,
                          const QByteArray &partType, const QByteArray &partStart, qint64 partSize)
{
    const QByteArray head =
        "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
        "Content-Type: text/html; charset=utf-8\r\nContent-Location: http://h/lesson.htm\r\n"
        "\r\n" +
        page + "\r\n--B\r\nContent-Type: " + partType +
        "\r\nContent-Transfer-Encoding: binary\r\nContent-Location: http://h/" + partName +
        "\r\n\r\n" + partStart;
    const qint64 size = head.size() - partStart.size() + partSize;
    return writeSparse(path, head, size, "\r\n--B--\r\n");
}

} // namespace

class LargeDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void programStaysWithinItsBound_data();
    void programStaysWithinItsBound();
    void documentStoppedWhenTheProgramHoldsTooMuch();

private:
    QString path(const QString &relative) const { return m_course.filePath(relative); }
    QVariant evaluate(const QString &script) const
    {
        return PageProbe::evaluate(m_fixture->page(), script);
    }
    void writeDocuments(const QString &kind);
    qint64 ownKiB() const
    {
        return ProcessTreeMemory::ownPssOf(QCoreApplication::applicationPid());
    }

    QTemporaryDir m_course;
    std::unique_ptr<PaneFixture> m_fixture;
};

void LargeDocumentsTest::initTestCase()
{
    QVERIFY(m_course.isValid());
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("lek")));
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("Test")));
    QVERIFY(TestFile::write(path("lek/plain.htm"),
                            "<html><head><meta charset=\"utf-8\"></head><body><p>Обычный урок"
                            "</p></body></html>"));
    // The next lesson's movie tells its page it plays.
    SwfWriter played(100, 100);
    played.place(1, played.rectangle(Qt::blue));
    played.actions(SwfActions().getUrl(QStringLiteral("javascript:window.played=true")));
    QVERIFY(TestFile::write(path("lek/played.swf"), played.showFrame().movie()));
    QVERIFY(TestFile::write(path("lek/movie.htm"),
                            "<html><body><p>Урок с роликом</p><embed src=\"played.swf\" "
                            "width=\"100\" height=\"100\"></body></html>"));
    m_fixture = std::make_unique<PaneFixture>(m_course.path());
}

void LargeDocumentsTest::cleanupTestCase()
{
    m_fixture.reset();
}

void LargeDocumentsTest::writeDocuments(const QString &kind)
{
    const auto embeds = [](int count, const QByteArray &movie) {
        QByteArray html = "<html><body><p>Ролики</p>";
        for (int k = 0; k < count; ++k)
            html += "<embed src=\"" + movie + "\" width=\"40\" height=\"30\">";
        return html + "</body></html>";
    };
    const QByteArray lecture =
        "<html><body><object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" "
        "width=\"320\" height=\"64\"><param name=\"URL\" value=\"lecture.wav\">"
        "<param name=\"autoStart\" value=\"false\"></object></body></html>";
    if (kind == QLatin1String("inflating movies")) {
        const QByteArray movie = inflatingMovie();
        QVERIFY(TestFile::write(path("lek/inflating.swf"), movie));
        QVERIFY(TestFile::write(path("lek/large.htm"), embeds(8, "inflating.swf")));
        QVERIFY(TestFile::write(
            path("Test/large.mht"),
            "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
            "Content-Type: text/html; charset=utf-8\r\nContent-Location: http://h/lesson.htm\r\n"
            "\r\n" +
                embeds(8, "inflating.swf") +
                "\r\n--B\r\nContent-Type: application/x-shockwave-flash\r\n"
                "Content-Transfer-Encoding: base64\r\nContent-Location: http://h/inflating.swf"
                "\r\n\r\n" +
                movie.toBase64() + "\r\n--B--\r\n"));
    } else if (kind == QLatin1String("huge movies")) {
        QVERIFY(writeSparse(path("lek/huge.swf"), hugeMovieHeader(512 * megabyte), 512 * megabyte));
        QVERIFY(TestFile::write(path("lek/large.htm"), embeds(5, "huge.swf")));
        QVERIFY(writeArchiveWithHole(path("Test/large.mht"), embeds(5, "huge.swf"), "huge.swf",
                                     "application/x-shockwave-flash", hugeMovieHeader(archivePart),
                                     archivePart));
    } else if (kind == QLatin1String("huge lecture")) {
        QVERIFY(writeSparse(path("lek/lecture.wav"), wavHeader(2048 * megabyte), 2048 * megabyte));
        QVERIFY(TestFile::write(path("lek/large.htm"), lecture));
        QVERIFY(writeArchiveWithHole(path("Test/large.mht"), lecture, "lecture.wav", "audio/wav",
                                     wavHeader(archivePart), archivePart));
    } else {
        const QByteArray paragraph = "<p class=\"t\">Текст большого урока.</p>\n";
        const QByteArray rule = ".t { filter: alpha(opacity=90); color: #000080; }\n";
        QByteArray page = "<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" "
                          "href=\"large.css\"></head><body>" +
                          paragraph.repeated(50 * megabyte / paragraph.size());
        const QByteArray sheet = rule.repeated(50 * megabyte / rule.size());
        QVERIFY(TestFile::write(path("lek/large.htm"), page));
        QVERIFY(TestFile::write(path("lek/large.css"), sheet));
        QVERIFY(TestFile::write(
            path("Test/large.mht"),
            "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
            "Content-Type: text/html; charset=utf-8\r\nContent-Location: http://h/lesson.htm\r\n"
            "\r\n" +
                page +
                "\r\n--B\r\nContent-Type: text/css\r\nContent-Location: http://h/large.css"
                "\r\n\r\n" +
                sheet + "\r\n--B--\r\n"));
    }
}

void LargeDocumentsTest::programStaysWithinItsBound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("document");
    for (const char *kind :
         {"inflating movies", "huge movies", "huge lecture", "large page and style sheet"}) {
        QTest::newRow((QByteArray(kind) + ", lesson").constData())
            << QString::fromLatin1(kind) << "lek/large.htm";
        QTest::newRow((QByteArray(kind) + ", archive").constData())
            << QString::fromLatin1(kind) << "Test/large.mht";
    }
}

void LargeDocumentsTest::programStaysWithinItsBound()
{
    QFETCH(QString, kind);
    QFETCH(QString, document);
    writeDocuments(kind);
    QVERIFY(m_fixture->open(path("lek/plain.htm")));
    const qint64 quietKiB = ownKiB();
    qint64 peakKiB = quietKiB;
    QTimer looking;
    connect(&looking, &QTimer::timeout, this, [&] { peakKiB = std::max(peakKiB, ownKiB()); });
    looking.start(50);
    // Not waited for: the page of 50 MB takes the engine longer than the reader waits.
    m_fixture->pane()->openDocument(path(document));
    if (kind == QLatin1String("huge lecture")) {
        // Played from its middle: the engine asks for the range it needs.
        const QString video = QStringLiteral("document.querySelector('video')");
        QVERIFY(Wait::until(
            [&] { return evaluate(video + QStringLiteral(".duration > 0")).toBool(); }, 20000));
        evaluate(QStringLiteral("Player.controls.currentPosition = %1.duration / 2; "
                                "Player.controls.play(); true")
                     .arg(video));
        QVERIFY2(Wait::until(
                     [&] {
                         return evaluate(video + QStringLiteral(".currentTime > ") + video +
                                         QStringLiteral(".duration / 2"))
                             .toBool();
                     },
                     20000),
                 qPrintable(evaluate(video + QStringLiteral(".currentTime + ' of ' + ") + video +
                                     QStringLiteral(".duration"))
                                .toString()));
    } else {
        // The program's memory is looked at while the engine asks for what the document holds,
        // for as long as a reader looks at a lesson before the next.
        Wait::until([] { return false; }, 3000);
    }
    QElapsedTimer clock;
    clock.start();
    m_fixture->pane()->openDocument(path("lek/movie.htm"));
    QVERIFY(Wait::until(
        [&] { return PageProbe::text(m_fixture->page(), 1000).contains("Урок с роликом"); },
        20000));
    const qint64 nextLessonMs = clock.elapsed();
    looking.stop();
    qInfo("%s: own memory at rest %lld MiB, at most %lld MiB above it; the next lesson in %lld ms",
          qPrintable(document), quietKiB / 1024, (peakKiB - quietKiB) / 1024, nextLessonMs);
    QVERIFY2(peakKiB - quietKiB <= allowedKiB,
             qPrintable(QStringLiteral("%1 MiB above the program's size at rest")
                            .arg((peakKiB - quietKiB) / 1024)));
    QVERIFY2(nextLessonMs < 2000, qPrintable(QString::number(nextLessonMs)));
    QVERIFY(Wait::until([&] { return evaluate(QStringLiteral("window.played === true")).toBool(); },
                        20000));
}

// Should the program itself hold more than it may while it serves a document, the document is
// stopped with the message a renderer gets; the next one shows.
void LargeDocumentsTest::documentStoppedWhenTheProgramHoldsTooMuch()
{
    RendererMemoryGuard *guard = m_fixture->pane()->memoryGuard();
    QVERIFY(m_fixture->open(path("lek/plain.htm")));
    // Once the document shows: a stop before it would hit the one before, and this one would come
    // after it. The limit is put a little below the program's size at rest, which it
    // goes on holding whether it grows or not.
    guard->setInterval(50);
    guard->setProgramAllowanceKiB(-1024);
    QVERIFY(Wait::until(
        [&] {
            const QString shown = PageProbe::text(m_fixture->page(), 1000);
            return shown.contains(QStringLiteral("Документ остановлен")) &&
                   shown.contains(QStringLiteral(" МБ из "));
        },
        20000));
    guard->setProgramAllowanceKiB(RendererMemoryGuard::defaultProgramAllowanceKiB);
    QVERIFY(m_fixture->open(path("lek/plain.htm")));
    QVERIFY(PageProbe::text(m_fixture->page()).contains(QStringLiteral("Обычный урок")));
}

ZERAN_WEB_TEST_MAIN(LargeDocumentsTest)
#include "LargeDocumentsTest.moc"
