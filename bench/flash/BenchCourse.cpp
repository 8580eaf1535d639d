#include "flash/BenchCourse.h"

#include "WordLesson.h"
#include "navigation/pane/flash/DeviceFonts.h"
#include "support/SwfWriter.h"
#include "support/TestFile.h"

#include <QDir>
#include <QFile>

const QString BenchCourse::firstFrameTitle = QStringLiteral("flash-bench: first frame");

namespace {

// Notes the time of each step in the page's own clock, so that both browsers are timed alike:
// the emulator's scripts run, every fetch and request of the page (its WebAssembly build, the
// fonts, the movie), the WebAssembly build compiled and instantiated, and the canvases the
// emulator asks for, up to the movie's first frame. The course book's engine times no
// resources of the program's own schemes, so the page times them itself.
const char *const probeScript = R"(
(function () {
    const now = () => Math.round(performance.now() * 10) / 10;
    const probeRan = now();
    const steps = [];
    const contexts = [];
    const begin = what => {
        const step = { what, start: now() };
        steps.push(step);
        return step;
    };
    const fileOf = address => String(address).split(/[?#]/)[0].split('/').pop();
    const wasm = WebAssembly;
    for (const call of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
        const original = wasm[call];
        if (typeof original !== 'function')
            continue;
        wasm[call] = function () {
            const step = begin('wasm ' + call);
            const result = original.apply(wasm, arguments);
            result.then(() => { step.end = now(); }, () => { step.failed = now(); });
            return result;
        };
    }
    const fetchOf = window.fetch;
    window.fetch = function (input) {
        const step = begin('fetch ' + fileOf(input instanceof Request ? input.url : input));
        const result = fetchOf.apply(this, arguments);
        result.then(() => { step.end = now(); }, () => { step.failed = now(); });
        return result;
    };
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, address) {
        const step = begin('request ' + fileOf(address));
        this.addEventListener('loadend', () => { step.end = now(); });
        return open.apply(this, arguments);
    };
    new MutationObserver(records => records.forEach(record => record.addedNodes.forEach(node => {
        if (node.localName !== 'script' || !node.src)
            return;
        const step = begin('script ' + fileOf(node.src));
        node.addEventListener('load', () => { step.end = now(); });
    }))).observe(document, { childList: true, subtree: true });
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type) {
        const context = getContext.apply(this, arguments);
        contexts.push(type + (context ? '' : ' (refused)'));
        return context;
    };
    // What the emulator does once the movie plays: the animation frames it asks for, the
    // pictures that reach the page (a 2D canvas on the screen drawn over as a whole: cleared
    // for the emulator's next picture, or a picture copied onto it), and the shapes it fills.
    const counts = { animationFrames: 0, pictures: 0, fills: 0 };
    const requestFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        return requestFrame.call(window, time => {
            ++counts.animationFrames;
            return callback(time);
        });
    };
    const canvas = CanvasRenderingContext2D.prototype;
    const onScreen = context => context.canvas.isConnected &&
        context.canvas.getClientRects().length > 0;
    const covers = (context, x, y, width, height) => x <= 0 && y <= 0 &&
        x + width >= context.canvas.width && y + height >= context.canvas.height;
    const drawnOver = {
        fillRect: (context, x, y, width, height) => covers(context, x, y, width, height),
        clearRect: (context, x, y, width, height) => covers(context, x, y, width, height),
        drawImage: (context, image, x, y) => covers(context, x, y, image.width, image.height),
    };
    for (const call of Object.keys(drawnOver)) {
        const original = canvas[call];
        canvas[call] = function () {
            if (drawnOver[call](this, ...arguments) && onScreen(this))
                ++counts.pictures;
            return original.apply(this, arguments);
        };
    }
    const fill = canvas.fill;
    canvas.fill = function () {
        ++counts.fills;
        return fill.apply(this, arguments);
    };
    const tell = (path, what) => {
        if (/^https?:$/.test(location.protocol))
            fetchOf(path, { method: 'POST', body: JSON.stringify(what) });
    };
    // From one second after the first frame to three seconds after it.
    const watchActivity = () => setTimeout(() => {
        const from = Object.assign({ at: now() }, counts);
        setTimeout(() => {
            const seconds = (now() - from.at) / 1000;
            window.benchActivity = {};
            for (const count of Object.keys(counts))
                window.benchActivity[count] = (counts[count] - from[count]) / seconds;
            tell('/activity', window.benchActivity);
        }, 2000);
    }, 1000);
    let parsed = null;
    document.addEventListener('DOMContentLoaded', () => { parsed = now(); });
    window.firstFrame = function () {
        if (window.benchReport)
            return;
        const at = now();
        const navigation = performance.getEntriesByType('navigation')[0];
        const engine = /Chrome\/[0-9.]+/.exec(navigator.userAgent);
        window.benchReport = {
            firstFrame: at,
            epochMs: performance.timeOrigin + at,
            probeRan,
            responseEnd: navigation ? Math.round(navigation.responseEnd * 10) / 10 : null,
            parsed,
            engine: engine ? engine[0] : null,
            webgpu: !!navigator.gpu,
            contexts,
            steps,
            resources: performance.getEntriesByType('resource').map(entry => ({
                name: fileOf(entry.name),
                start: Math.round(entry.startTime * 10) / 10,
                end: Math.round(entry.responseEnd * 10) / 10,
            })),
        };
        tell('/report', window.benchReport);
        if (!/^https?:$/.test(location.protocol))
            document.title = 'TITLE';
        watchActivity();
    };
})();
)";

enum class Emulator { Layer, OwnWithFonts, OwnWithoutFonts };

// The head of a page that loads the emulator itself from /ruffle/: the settings the layer gives
// it (its part emulator-settings.js, built into the bench), with the program's folder at the top
// of the bench's server, which serves the fonts in /fonts/; with or without the fonts.
QString ownSettings(bool withFonts)
{
    QFile part(QStringLiteral(":/flash-bench/emulator-settings.js"));
    if (!part.open(QIODevice::ReadOnly))
        qFatal("flash-bench: the layer's emulator settings are not built in");
    return QStringLiteral("<script>\n(function () {\n"
                          "    const programFolder = '/';\n%1"
                          "    const settings = emulatorSettings(new URL('/ruffle/', "
                          "location.href).href);\n%2"
                          "    window.RufflePlayer = window.RufflePlayer || {};\n"
                          "    window.RufflePlayer.config = settings;\n"
                          "})();\n</script>\n")
        .arg(QString::fromUtf8(part.readAll()),
             withFonts ? QString() : QStringLiteral("    delete settings.fontSources;\n"));
}

// Flash's own publishing template of that time: the control's object for the old engine, with
// an embed inside for the others.
QString movieObject(const QString &movie)
{
    return QStringLiteral("<p><object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
                          "width=\"400\" height=\"300\" id=\"movie\">\n"
                          "<param name=\"movie\" value=\"%1\">\n"
                          "<param name=\"quality\" value=\"high\">\n"
                          "<embed src=\"%1\" width=\"400\" height=\"300\" quality=\"high\" "
                          "name=\"movie\" type=\"application/x-shockwave-flash\"></embed>\n"
                          "</object></p>\n")
        .arg(movie);
}

// A lesson of the old engine's kind (no document type), with the movie if one is named.
QString lesson(const QString &movie, Emulator emulator)
{
    const bool own = emulator != Emulator::Layer;
    const QString head = own ? ownSettings(emulator == Emulator::OwnWithFonts) : QString();
    const QString end =
        own ? QStringLiteral("<script src=\"/ruffle/ruffle.js\"></script>\n") : QString();
    const QString probe = QString::fromLatin1(probeScript)
                              .replace(QLatin1String("TITLE"), BenchCourse::firstFrameTitle);
    const QString sentence =
        QStringLiteral("Зеранистика изучает зераны: их строение, движение и связи между ними. ");
    return QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=utf-8\">\n"
                          "<title>Урок 1. Зераны в движении</title>\n"
                          "<script>%1</script>\n%2</head>\n<body>\n"
                          "<h1>Урок 1. Зераны в движении</h1>\n<p>%3</p>\n%4<p>%3</p>\n%5"
                          "</body>\n</html>\n")
        .arg(probe, head, sentence.repeated(6), movie.isEmpty() ? QString() : movieObject(movie),
             end);
}

// A few shapes on a pale stage; the first frame tells the page it is there, and either goes on
// to a second frame with one shape changed, or stops.
QByteArray movie(bool stops)
{
    SwfWriter writer(400, 300);
    writer.background(QColor(240, 240, 255));
    const int red = writer.rectangle(QColor(200, 0, 0), QRect(40, 40, 120, 90));
    const int green = writer.rectangle(QColor(0, 150, 0), QRect(240, 60, 120, 160));
    const int blue = writer.rectangle(QColor(0, 0, 200), QRect(40, 170, 160, 90));
    SwfActions told;
    told.getUrl(QStringLiteral("javascript:firstFrame()"));
    if (stops)
        told.stop();
    writer.place(1, red).place(2, green).actions(told).showFrame();
    return writer.remove(1).place(1, blue).showFrame().movie();
}

// Chromium is started on this page, which leads it to the lesson named after "?" a second after
// it has loaded: the lesson then comes to a renderer that is ready for its origin, as the
// course book's does.
const char *const startPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>start</title></head><body>"
    "<script>addEventListener('load', () => setTimeout(() => "
    "location.replace(location.search.slice(1)), 1000));</script></body></html>\n";

bool writePage(const QString &path, const QString &html)
{
    return TestFile::write(path, html.toUtf8());
}

} // namespace

bool BenchCourse::write(const QString &folder)
{
    const QDir root(folder);
    if (!root.mkpath(QStringLiteral("lek")) || !root.mkpath(QStringLiteral("fonts")) ||
        !root.mkpath(QStringLiteral("old/lek")))
        return false;
    const QString lek = root.filePath(QStringLiteral("lek/"));
    bool written = TestFile::write(lek + QStringLiteral("movie.swf"), movie(false)) &&
                   TestFile::write(lek + QStringLiteral("stopped.swf"), movie(true));
    for (const QString &name : {QStringLiteral("movie"), QStringLiteral("stopped")}) {
        const QString file = name + QStringLiteral(".swf");
        written = written &&
                  writePage(lek + name + QStringLiteral(".htm"), lesson(file, Emulator::Layer)) &&
                  writePage(lek + name + QStringLiteral("-chromium.htm"),
                            lesson(file, Emulator::OwnWithFonts));
    }
    written = written &&
              writePage(lek + QStringLiteral("movie-chromium-no-fonts.htm"),
                        lesson(QStringLiteral("movie.swf"), Emulator::OwnWithoutFonts)) &&
              writePage(lek + QStringLiteral("plain.htm"), lesson(QString(), Emulator::Layer)) &&
              TestFile::write(lek + QStringLiteral("start-chromium.htm"), startPage);
    // The fonts as the program serves them, under the names the layer asks for.
    for (const QString &file : DeviceFonts::servedNames()) {
        const QByteArray font = DeviceFonts::fontNamed(file);
        written = written && !font.isEmpty() &&
                  TestFile::write(root.filePath(QStringLiteral("fonts/") + file), font);
    }
    const QByteArray oldLesson = WordLesson::page();
    for (int number = 1; number <= 6; ++number) {
        written =
            written &&
            TestFile::write(root.filePath(QStringLiteral("old/lek/%1.htm").arg(number)), oldLesson);
    }
    return written;
}
