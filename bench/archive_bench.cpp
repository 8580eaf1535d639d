// Reading a large web archive (about 50 MB of base64 pictures and quoted-printable pages, made
// here and never kept): the reader against memcpy of the same bytes and against Python's email
// parser on the same file, then click-to-loaded in the document pane against the engine's own
// MHTML loader. Prints figures only.
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "support/TestFile.h"
#include "support/WebTestEnvironment.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cstring>
#include <functional>

#undef signals
#include <gmime/gmime.h>

namespace {

constexpr int pictureCount = 34;
constexpr int pageCount = 60;
constexpr int rounds = 5;

QByteArray quotedPrintable(const QByteArray &text)
{
    GMimeEncoding state;
    g_mime_encoding_init_encode(&state, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    QByteArray out(qsizetype(g_mime_encoding_outlen(&state, size_t(text.size()))), '\0');
    const size_t written =
        g_mime_encoding_flush(&state, text.constData(), size_t(text.size()), out.data());
    out.truncate(qsizetype(written));
    return out;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        out += encoded.mid(at, 76) + "\r\n";
    return out;
}

QByteArray noisePicture(int seed)
{
    QImage image(560, 560, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray cyrillicPage(int index)
{
    QByteArray body = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1251\"><title>Page</title></head><body>\r\n";
    const QByteArray sentence = "\xc7\xe5\xf0\xe0\xed\xe8\xf1\xf2\xe8\xea\xe0 = "
                                "\xed\xe0\xf3\xea\xe0 \xee \xe7\xe5\xf0\xe0\xed\xe0\xf5. ";
    while (body.size() < 50000)
        body += "<p>" + QByteArray::number(index) + ": " + sentence.repeated(6) + "</p>\r\n";
    return body;
}

QByteArray makeArchive()
{
    const QByteArray boundary = "----=_NextPart_Bench";
    QByteArray archive =
        "MIME-Version: 1.0\r\nContent-Type: multipart/related; type=\"text/html\"; "
        "boundary=\"" +
        boundary + "\"\r\n\r\n";
    QByteArray root = cyrillicPage(0);
    for (int picture = 0; picture < pictureCount; ++picture)
        root += "<img src=\"pics/p" + QByteArray::number(picture) + ".png\" width=64>\r\n";
    const auto addPart = [&](const QByteArray &headers, const QByteArray &body) {
        archive += "--" + boundary + "\r\n" + headers + "\r\n" + body + "\r\n";
    };
    const QByteArray htmlHeaders = "Content-Type: text/html; charset=\"windows-1251\"\r\n"
                                   "Content-Transfer-Encoding: quoted-printable\r\n";
    addPart(htmlHeaders + "Content-Location: file:///C:/Bench/index.htm\r\n",
            quotedPrintable(root + "</body></html>"));
    for (int page = 1; page < pageCount; ++page)
        addPart(htmlHeaders + "Content-Location: file:///C:/Bench/p" + QByteArray::number(page) +
                    ".htm\r\n",
                quotedPrintable(cyrillicPage(page)));
    for (int picture = 0; picture < pictureCount; ++picture)
        addPart("Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
                "Content-Location: file:///C:/Bench/pics/p" +
                    QByteArray::number(picture) + ".png\r\n",
                base64Lines(noisePicture(picture)));
    return archive + "--" + boundary + "--\r\n";
}

template <typename Work> double bestMilliseconds(Work work)
{
    double best = 1e18;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

double pythonMilliseconds(const QString &path)
{
    static const char *script = R"(
import email, sys, time
best = None
for _ in range(3):
    start = time.perf_counter()
    with open(sys.argv[1], 'rb') as f:
        message = email.message_from_binary_file(f)
    for part in message.walk():
        if not part.is_multipart():
            part.get_payload(decode=True)
    took = time.perf_counter() - start
    best = took if best is None else min(best, took)
print(best * 1000)
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path});
    python.waitForFinished(600000);
    return python.readAllStandardOutput().trimmed().toDouble();
}

double loadMilliseconds(QWebEngineView *view, const std::function<void()> &click)
{
    double best = 1e18;
    for (int round = 0; round < 3; ++round) {
        view->setHtml(QString());
        QSignalSpy blank(view, &QWebEngineView::loadFinished);
        if (!blank.wait(10000))
            return -1;
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QElapsedTimer timer;
        timer.start();
        click();
        if (!loaded.wait(120000) || !loaded.first().first().toBool())
            return -1;
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

void report(const char *what, double milliseconds, qint64 bytes)
{
    std::printf("%-44s %9.1f ms  %8.1f MB/s\n", what, milliseconds,
                double(bytes) / (1024.0 * 1024.0) / (milliseconds / 1000.0));
}

} // namespace

int main(int argc, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    QApplication app(argc, argv);
    ProgramSetup::afterApplication();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.mht"));
    const QByteArray bytes = makeArchive();
    if (!TestFile::write(path, bytes))
        return 1;
    std::printf("archive: %.1f MB, %d pictures (base64), %d pages (quoted-printable)\n\n",
                double(bytes.size()) / (1024.0 * 1024.0), pictureCount, pageCount);

    QByteArray copy(bytes.size(), '\0');
    const double memcpyMs =
        bestMilliseconds([&] { std::memcpy(copy.data(), bytes.data(), size_t(bytes.size())); });
    const double readerMs = bestMilliseconds([&] {
        if (!ArchiveReader::read(bytes).archive)
            std::abort();
    });
    const double fileMs = bestMilliseconds([&] {
        if (!ArchiveReader::readFile(path).archive)
            std::abort();
    });
    const double decodeAllMs = bestMilliseconds([&] {
        const ArchiveReadResult result = ArchiveReader::readFile(path);
        qsizetype decoded = 0;
        for (const ArchivePart &part : result.archive->parts())
            decoded += part.body().size();
        if (decoded == 0)
            std::abort();
    });
    const double pythonMs = pythonMilliseconds(path);
    report("memcpy", memcpyMs, bytes.size());
    report("ArchiveReader::read (bytes in memory)", readerMs, bytes.size());
    report("ArchiveReader::readFile (open: parse, find)", fileMs, bytes.size());
    report("readFile + decode every part", decodeAllMs, bytes.size());
    report("Python email parser + decode every part", pythonMs, bytes.size());
    std::printf("open vs Python: %.1fx faster; open + decode all vs Python: %.1fx faster; "
                "read vs memcpy: %.1fx slower\n\n",
                pythonMs / fileMs, pythonMs / decodeAllMs, readerMs / memcpyMs);

    QWebEngineProfile profile;
    DocumentPane pane(&profile, QFileInfo(path).absolutePath());
    pane.resize(1200, 800);
    pane.show();
    QWebEngineView engine;
    engine.setPage(new QWebEnginePage(&profile, &engine));
    engine.resize(1200, 800);
    engine.show();
    const double oursMs = loadMilliseconds(&pane, [&] { pane.openDocument(path); });
    const double engineMs =
        loadMilliseconds(&engine, [&] { engine.load(QUrl::fromLocalFile(path)); });
    std::printf("click to loaded, best of 3 (-1: did not load)\n");
    std::printf("%-44s %9.1f ms\n", "document pane, our reader", oursMs);
    std::printf("%-44s %9.1f ms\n", "engine's own MHTML loader", engineMs);
    return 0;
}
