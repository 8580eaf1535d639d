// What serving a large file of a lesson costs the program's own process: a lesson's movie and a
// recording of 1 MB, 100 MB and 1 GB (files with holes, which take no room on the disk), read
// whole by the lesson's script as the engine reads them. Prints, for each, the time from the
// script's request to the first bytes it gets and to the last, and the peak of the program's
// own memory (its anonymous and shared memory, as PSS) above its level at rest while it serves
// the file.
//
//   bench/serving [BUILD_DIR]
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/guards/RendererMemoryGuard.h"
#include "support/PageProbe.h"
#include "support/ProcessTreeMemory.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr qint64 megabyte = 1024 * 1024;

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

bool writeWithHole(const QString &path, const QByteArray &start, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() &&
           file.resize(size);
}

// The lesson reads the file whole into its own memory, as the emulator reads a movie; it tells
// when the first bytes came and when the last. (A blob would be kept by the program's process,
// where the engine keeps blobs.)
const QByteArray lesson = R"html(<html><head><meta charset="utf-8"><script>
function readWhole(name) {
    window.report = null;
    var request = new XMLHttpRequest();
    var start = performance.now();
    var first = -1;
    request.onprogress = function (event) {
        if (first < 0 && event.loaded > 0)
            first = performance.now() - start;
    };
    request.onloadend = function (event) {
        window.report = JSON.stringify({first: first, last: performance.now() - start,
                                        bytes: event.loaded, status: request.status});
    };
    request.open('GET', name);
    request.responseType = 'arraybuffer';
    request.send();
}
</script></head><body><p>Урок</p></body></html>)html";

} // namespace

int main(int, char *argv[])
{
    WebTestEnvironment::beforeApplication();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramSetup::afterApplication();
    QTemporaryDir course;
    if (!course.isValid() || !QDir(course.path()).mkpath(QStringLiteral("lek")) ||
        !TestFile::write(course.filePath(QStringLiteral("lek/read.htm")), lesson))
        return 1;
    const qint64 sizes[] = {megabyte, 100 * megabyte, 1024 * megabyte};
    for (const qint64 size : sizes) {
        const QString mb = QString::number(size / megabyte);
        const QByteArray movie = "FWS" + QByteArray(1, '\10') + u32(quint32(size));
        const QByteArray wav = "RIFF" + u32(quint32(size - 8)) + "WAVE";
        if (!writeWithHole(course.filePath(QStringLiteral("lek/movie-%1.swf").arg(mb)), movie,
                           size) ||
            !writeWithHole(course.filePath(QStringLiteral("lek/lecture-%1.wav").arg(mb)), wav,
                           size))
            return 1;
    }

    QWebEngineProfile profile;
    DocumentPane pane(&profile, course.path());
    pane.resize(1000, 700);
    pane.show();
    // The renderer holds the file it reads, a gigabyte of it.
    pane.memoryGuard()->setLimitKiB(8 * 1024 * 1024);
    pane.openDocument(course.filePath(QStringLiteral("lek/read.htm")));
    if (!Wait::until([&] { return PageProbe::text(pane.page(), 1000).contains("Урок"); }, 30000))
        return 1;
    const qint64 program = QCoreApplication::applicationPid();
    std::printf("%-22s %10s %10s %12s %10s\n", "file", "first ms", "last ms", "MiB above", "bytes");
    for (const qint64 size : sizes) {
        const QString mb = QString::number(size / megabyte);
        for (const QString &name :
             {QStringLiteral("movie-%1.swf").arg(mb), QStringLiteral("lecture-%1.wav").arg(mb)}) {
            Wait::until([] { return false; }, 1000);
            const qint64 restKiB = ProcessTreeMemory::ownPssOf(program);
            qint64 peakKiB = restKiB;
            PageProbe::evaluate(pane.page(), QStringLiteral("readWhole('%1'); true").arg(name));
            QString report;
            Wait::until(
                [&] {
                    peakKiB = std::max(peakKiB, ProcessTreeMemory::ownPssOf(program));
                    report = PageProbe::evaluate(pane.page(), QStringLiteral("window.report"), 1000)
                                 .toString();
                    return !report.isEmpty();
                },
                600000);
            const QJsonObject read = QJsonDocument::fromJson(report.toUtf8()).object();
            std::printf("%-22s %10.1f %10.1f %12.1f %10.0f\n", qPrintable(name),
                        read.value(QStringLiteral("first")).toDouble(),
                        read.value(QStringLiteral("last")).toDouble(), (peakKiB - restKiB) / 1024.0,
                        read.value(QStringLiteral("bytes")).toDouble());
            std::fflush(stdout);
        }
    }
    return 0;
}
