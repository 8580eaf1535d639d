// Old-engine pages worked as a student works them, with real clicks, moves and drags in the
// document pane, and judged by what the screen shows: a lecture PowerPoint saved as a web page,
// a FrontPage menu that lights up under the mouse, grey pictures that turn coloured, the static
// filters of that time, and old drag code. A modern page keeps today's engine's answers.
#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/ModalDocumentDialog.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestArchive.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineView>

namespace {

const QString slides = QStringLiteral(ZERAN_TEST_DATA "/slides-course/lek");
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor navy(0, 0, 128);
// A place of the pane where none of the test pages has anything under the mouse.
const QPoint aside(900, 600);
constexpr int drawnMs = 10000;
// The colour of each slide's picture.
const QColor slideColours[] = {QColor(0xC0, 0, 0), QColor(0, 0x80, 0), QColor(0, 0, 0xC0)};

bool near(const QColor &seen, const QColor &expected, int tolerance)
{
    return qAbs(seen.red() - expected.red()) <= tolerance &&
           qAbs(seen.green() - expected.green()) <= tolerance &&
           qAbs(seen.blue() - expected.blue()) <= tolerance;
}

bool isGrey(const QColor &seen)
{
    return qAbs(seen.red() - seen.green()) <= 2 && qAbs(seen.green() - seen.blue()) <= 2 &&
           seen.red() < 200;
}

QString describe(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

// FrontPage's rollover of that time: the link's style while the mouse is over it is an attribute
// of the link, which the script reads as a property.
const char rolloverMenu[] = R"html(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="GENERATOR" content="Microsoft FrontPage 4.0">
<title>Меню</title>
<script language="JavaScript">
function rollIn(el) {
    var ms = navigator.appVersion.indexOf("MSIE");
    if (ms > 0 && parseInt(navigator.appVersion.substring(ms + 5, ms + 6)) >= 4) {
        el.initstyle = el.style.cssText;
        el.style.cssText = el.fprolloverstyle;
    }
}
function rollOut(el) {
    el.style.cssText = el.initstyle;
}
</script>
</head>
<body style="margin:0">
<a id="urok1" href="urok1.htm" fprolloverstyle="display:block;width:240px;height:32px;background-color:#FF0000;color:white"
   onmouseover="rollIn(this)" onmouseout="rollOut(this)"
   style="display:block;width:240px;height:32px;background-color:#000080;color:white">Урок 1</a>
<a id="urok2" href="urok2.htm" fprolloverstyle="display:block;width:240px;height:32px;background-color:#FF0000;color:white"
   onmouseover="rollIn(this)" onmouseout="rollOut(this)"
   style="display:block;width:240px;height:32px;background-color:#000080;color:white">Урок 2</a>
</body>
</html>
)html";

// Grey pictures that turn coloured under the mouse, in the three ways pages did it: a style
// sheet's :hover, handlers that set style.filter, and handlers that switch the filters
// collection's gray off and on.
const char greyMenu[] = R"html(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Картинки</title>
<style>
.menu img { filter: gray; }
.menu a:hover img { filter: none; }
img.ser { filter: gray; }
img { position: absolute; top: 20px; border: 0; }
</style>
</head>
<body style="margin:0;background:white">
<div class="menu"><a href="#razdel1"><img id="byStyleSheet" src="kartinka.png" width="64" height="64" style="left:20px"></a></div>
<img id="byStyleFilter" src="kartinka.png" width="64" height="64" style="left:120px;filter:gray"
     onmouseover="this.style.filter=''" onmouseout="this.style.filter='gray'">
<img id="byFiltersCollection" class="ser" src="kartinka.png" width="64" height="64" style="left:220px"
     onmouseover="this.filters.gray.enabled=false" onmouseout="this.filters.gray.enabled=true">
</body>
</html>
)html";

// The static filters of that time on boxes of 60 x 60 on a green page.
const char staticFilters[] = R"html(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Фильтры</title>
<style>
.box { position: absolute; top: 20px; width: 60px; height: 60px; }
.half { position: absolute; background: #0000FF; }
.inner { position: absolute; left: 20px; top: 20px; width: 20px; height: 20px; background: #FF0000; }
#dropShadow { filter: progid:DXImageTransform.Microsoft.DropShadow(OffX=8, OffY=8, Color=#0000FF); }
</style>
</head>
<body style="margin:0;background:#00FF00">
<div id="invert" class="box" style="left:20px;background:#FF0000;filter:invert"></div>
<div id="xray" class="box" style="left:100px;background:#FF0000;filter:xray"></div>
<div id="flipH" class="box" style="left:180px;background:#FF0000;filter:flipH"><div class="half" style="left:30px;width:30px;height:60px"></div></div>
<div id="flipV" class="box" style="left:260px;background:#FF0000;filter:flipV"><div class="half" style="top:30px;width:60px;height:30px"></div></div>
<div id="chroma" class="box" style="left:340px;background:#FFFFFF;filter:chroma(color=#FFFFFF)"><div class="inner"></div></div>
<div id="mask" class="box" style="left:420px;filter:mask(color=#FFFF00)"><div class="inner"></div></div>
<div id="dropShadow" class="box" style="left:500px;background:#FF0000"></div>
<div id="byScript" class="box" style="left:600px;background:#FF0000"></div>
<script>document.getElementById("byScript").style.filter = "progid:DXImageTransform.Microsoft.BasicImage(invert=1)";</script>
</body>
</html>
)html";

// Drag code of that time: the box follows the mouse while the left button is held, which the old
// engine told by event.button during the moves.
const char dragPage[] = R"html(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Перетаскивание</title>
</head>
<body style="margin:0">
<div id="yashik" style="position:absolute;left:100px;top:100px;width:80px;height:80px;background:#0000FF"
     onmousedown="nachat()"></div>
<script>
var knopki = [];
var smeshchenie = null;
function zapomnit() {
    knopki.push(event.type + ":" + event.button);
}
function nachat() {
    zapomnit();
    smeshchenie = { x: event.clientX - parseInt(yashik.style.left), y: event.clientY - parseInt(yashik.style.top) };
}
document.onmousemove = function () {
    if (!smeshchenie)
        return;
    zapomnit();
    if (event.button != 1)
        return;
    yashik.style.left = event.clientX - smeshchenie.x + "px";
    yashik.style.top = event.clientY - smeshchenie.y + "px";
};
document.onmouseup = function () {
    if (smeshchenie)
        zapomnit();
    smeshchenie = null;
};
document.onclick = zapomnit;
</script>
</body>
</html>
)html";

} // namespace

class OldEngineInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void slidesTurnByClicks_data();
    void slidesTurnByClicks();
    void rolloverMenuLightsUnderTheMouse();
    void greyPicturesTurnColouredUnderTheMouse_data();
    void greyPicturesTurnColouredUnderTheMouse();
    void staticFiltersAreDrawn_data();
    void staticFiltersAreDrawn();
    void oldDragCodeDrags_data();
    void oldDragCodeDrags();

private:
    void write(const QString &name, const QByteArray &bytes);
    bool open(const QString &relative);
    QVariant evaluate(const QString &script);
    // The centre of the element the expression names, in the view of the page, through the
    // frames it lies in; a null point while there is no such element.
    QPoint centreOf(const QString &element, QWebEnginePage *page = nullptr);
    QPoint topLeftOf(const QString &element);
    QColor colourAt(const QPoint &at, QWidget *view = nullptr) const;
    void clickAt(const QPoint &at);
    void moveTo(const QPoint &at);

    QTemporaryDir m_root;
    std::unique_ptr<PaneFixture> m_fixture;
    DocumentPane *m_pane = nullptr;
};

void OldEngineInputTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), slides,
                                                     m_root.filePath(QStringLiteral("lek"))}) == 0);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("Test"))));
    QVERIFY(TestFile::write(m_root.filePath(QStringLiteral("Test/lekciya.mht")),
                            TestArchive::ofFolder(slides, QStringLiteral("lekciya.htm"))));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(red);
    QVERIFY(picture.save(m_root.filePath(QStringLiteral("lek/kartinka.png"))));
    write(QStringLiteral("menu.htm"), rolloverMenu);
    write(QStringLiteral("kartinki.htm"), greyMenu);
    write(QStringLiteral("filtry.htm"), staticFilters);
    write(QStringLiteral("drag.htm"), dragPage);
    write(QStringLiteral("drag-modern.htm"), QByteArray("<!DOCTYPE html>\n") + dragPage);
    m_fixture = std::make_unique<PaneFixture>(m_root.path());
    m_pane = m_fixture->pane();
}

void OldEngineInputTest::cleanupTestCase()
{
    m_fixture.reset();
}

void OldEngineInputTest::write(const QString &name, const QByteArray &bytes)
{
    QVERIFY(TestFile::write(m_root.filePath(QStringLiteral("lek/") + name), bytes));
}

bool OldEngineInputTest::open(const QString &relative)
{
    return m_fixture->open(m_root.filePath(relative));
}

QVariant OldEngineInputTest::evaluate(const QString &script)
{
    return PageProbe::evaluate(m_fixture->page(), script);
}

QPoint OldEngineInputTest::centreOf(const QString &element, QWebEnginePage *page)
{
    const QVariantList centre =
        PageProbe::evaluate(
            page ? page : m_fixture->page(),
            QStringLiteral("(e => {"
                           "  if (!e) return null;"
                           "  const box = e.getBoundingClientRect();"
                           "  let x = box.left + box.width / 2, y = box.top + box.height / 2;"
                           "  for (let w = e.ownerDocument.defaultView; w.frameElement;"
                           "       w = w.parent) {"
                           "    const frame = w.frameElement.getBoundingClientRect();"
                           "    x += frame.left + w.frameElement.clientLeft;"
                           "    y += frame.top + w.frameElement.clientTop;"
                           "  }"
                           "  return [Math.round(x), Math.round(y)];"
                           "})((() => { try { return %1; } catch (notYet) { return null; } })())")
                .arg(element))
            .toList();
    return centre.size() == 2 ? QPoint(centre[0].toInt(), centre[1].toInt()) : QPoint();
}

QPoint OldEngineInputTest::topLeftOf(const QString &element)
{
    const QVariantList corner =
        evaluate(QStringLiteral("(b => [b.left, b.top])(%1.getBoundingClientRect())").arg(element))
            .toList();
    return corner.size() == 2 ? QPoint(corner[0].toInt(), corner[1].toInt()) : QPoint();
}

QColor OldEngineInputTest::colourAt(const QPoint &at, QWidget *view) const
{
    return (view ? view : m_pane)->grab().toImage().pixelColor(at);
}

void OldEngineInputTest::clickAt(const QPoint &at)
{
    QTest::mouseClick(m_pane->focusProxy(), Qt::LeftButton, {}, at);
}

void OldEngineInputTest::moveTo(const QPoint &at)
{
    // No button is held: the real pointer moves there, as the reader's mouse does.
    QTest::mouseMove(m_pane->focusProxy(), at);
}

void OldEngineInputTest::slidesTurnByClicks_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("lesson") << "lek/lekciya.htm";
    QTest::newRow("archive") << "Test/lekciya.mht";
}

// A lecture saved as a web page by PowerPoint 2000: each slide is shown by its block for the
// window's load, with its VML picture drawn, and the bar's buttons and the outline turn the
// slides; the bar counts them and the outline marks the one shown. The slide show shows the
// slides over the document, a click turning to the next, until Escape.
void OldEngineInputTest::slidesTurnByClicks()
{
    QFETCH(QString, document);
    QVERIFY(open(document));
    const QString figureOf = QStringLiteral("frames.PPTSld.document.getElementById('Figure')");
    QPoint figure;
    QVERIFY2(Wait::until(
                 [&] {
                     figure = centreOf(figureOf);
                     return !figure.isNull();
                 },
                 drawnMs),
             "the slide frame shows no slide");
    const auto shown = [&](int number) {
        const QString state = QStringLiteral(
            "[frames.PPTNav.document.getElementById('SldNum').innerText,"
            " frames.PPTOtl.document.getElementById('Otl%1').style.backgroundColor].join()");
        const QString expected = QStringLiteral("Слайд %1 из 3,rgb(192, 192, 255)").arg(number);
        const bool ok = Wait::until(
            [&] {
                return colourAt(figure) == slideColours[number - 1] &&
                       evaluate(state.arg(number)).toString() == expected;
            },
            drawnMs);
        if (!ok)
            qWarning("slide %d: the screen shows %s, the bar and the outline %s", number,
                     qPrintable(describe(colourAt(figure))),
                     qPrintable(evaluate(state.arg(number)).toString()));
        return ok;
    };
    const auto button = [](const char *id) {
        return QStringLiteral("frames.PPTNav.document.getElementById('%1')").arg(QLatin1String(id));
    };
    QVERIFY2(shown(1), "the first slide is not shown");
    clickAt(centreOf(button("NextBtn")));
    QVERIFY2(shown(2), "\"Далее\" does not show the second slide");
    clickAt(centreOf(button("NextBtn")));
    QVERIFY2(shown(3), "\"Далее\" does not show the third slide");
    clickAt(centreOf(button("PrevBtn")));
    QVERIFY2(shown(2), "\"Назад\" does not show the second slide again");

    clickAt(centreOf(button("ShowBtn")));
    QVERIFY2(Wait::until([&] { return m_pane->modalDialog() != nullptr; }, drawnMs),
             "\"Показ слайдов\" shows nothing");
    ModalDocumentDialog *show = m_pane->modalDialog();
    auto *showView = show->findChild<QWebEngineView *>();
    QVERIFY(showView);
    QVERIFY2(show->width() >= m_pane->width() * 9 / 10 &&
                 show->height() >= m_pane->height() * 9 / 10,
             "the slide show does not cover the document");
    QPoint shownFigure;
    const auto showShows = [&](int number) {
        return Wait::until(
            [&] {
                shownFigure = centreOf(figureOf, show->page());
                return !shownFigure.isNull() &&
                       colourAt(shownFigure, showView) == slideColours[number - 1];
            },
            drawnMs);
    };
    QVERIFY2(showShows(2), "the slide show does not start at the slide shown");
    QTest::mouseClick(showView->focusProxy(), Qt::LeftButton, {}, shownFigure);
    QVERIFY2(showShows(3), "a click in the slide show does not turn to the next slide");
    QTest::keyClick(showView->focusProxy(), Qt::Key_Escape);
    QVERIFY2(Wait::until([&] { return m_pane->modalDialog() == nullptr; }, drawnMs),
             "Escape does not end the slide show");

    clickAt(centreOf(QStringLiteral("frames.PPTOtl.document.getElementById('Otl3')")));
    QVERIFY2(shown(3), "the outline's entry does not show its slide");
}

// FrontPage's menu: the entry under the mouse takes the style its markup gives it, and gives it
// back when the mouse leaves.
void OldEngineInputTest::rolloverMenuLightsUnderTheMouse()
{
    moveTo(aside);
    QVERIFY(open(QStringLiteral("lek/menu.htm")));
    const QPoint entry =
        topLeftOf(QStringLiteral("document.getElementById('urok2')")) + QPoint(4, 4);
    QVERIFY(Wait::until([&] { return colourAt(entry) == navy; }, drawnMs));
    moveTo(entry);
    QVERIFY2(Wait::until([&] { return colourAt(entry) == red; }, drawnMs),
             qPrintable(describe(colourAt(entry))));
    QCOMPARE(colourAt(topLeftOf(QStringLiteral("document.getElementById('urok1')")) + QPoint(4, 4)),
             navy);
    moveTo(aside);
    QVERIFY2(Wait::until([&] { return colourAt(entry) == navy; }, drawnMs),
             qPrintable(describe(colourAt(entry))));
}

void OldEngineInputTest::greyPicturesTurnColouredUnderTheMouse_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("a style sheet's :hover") << "byStyleSheet";
    QTest::newRow("handlers that set style.filter") << "byStyleFilter";
    QTest::newRow("handlers that switch the filters collection's gray") << "byFiltersCollection";
}

// A menu of grey pictures: the one under the mouse shows its colours, and is grey again once
// the mouse has left.
void OldEngineInputTest::greyPicturesTurnColouredUnderTheMouse()
{
    QFETCH(QString, picture);
    moveTo(aside);
    QVERIFY(open(QStringLiteral("lek/kartinki.htm")));
    const QPoint centre = centreOf(QStringLiteral("document.getElementById('%1')").arg(picture));
    QVERIFY(!centre.isNull());
    QVERIFY2(Wait::until([&] { return isGrey(colourAt(centre)); }, drawnMs),
             qPrintable(describe(colourAt(centre))));
    moveTo(centre);
    QVERIFY2(Wait::until([&] { return colourAt(centre) == red; }, drawnMs),
             qPrintable(describe(colourAt(centre))));
    moveTo(aside);
    QVERIFY2(Wait::until([&] { return isGrey(colourAt(centre)); }, drawnMs),
             qPrintable(describe(colourAt(centre))));
}

void OldEngineInputTest::staticFiltersAreDrawn_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("invert") << "invert" << QPoint(30, 30) << QColor(0, 255, 255) << 0;
    QTest::newRow("xray: the complement of red and green's mean")
        << "xray" << QPoint(30, 30) << QColor(128, 128, 128) << 1;
    QTest::newRow("flipH") << "flipH" << QPoint(10, 30) << blue << 0;
    QTest::newRow("flipV") << "flipV" << QPoint(30, 10) << blue << 0;
    QTest::newRow("chroma: its colour lets the page through")
        << "chroma" << QPoint(6, 6) << green << 0;
    QTest::newRow("chroma: other colours stay") << "chroma" << QPoint(30, 30) << red << 0;
    QTest::newRow("mask: its colour where the content was transparent")
        << "mask" << QPoint(6, 6) << QColor(255, 255, 0) << 0;
    QTest::newRow("mask: the page through the content") << "mask" << QPoint(30, 30) << green << 0;
    QTest::newRow("dropShadow") << "dropShadow" << QPoint(64, 64) << blue << 0;
    QTest::newRow("a filter a script set")
        << "byScript" << QPoint(30, 30) << QColor(0, 255, 255) << 0;
}

void OldEngineInputTest::staticFiltersAreDrawn()
{
    QFETCH(QString, box);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    if (!m_fixture->page()->url().path().endsWith(QLatin1String("filtry.htm")))
        QVERIFY(open(QStringLiteral("lek/filtry.htm")));
    const QPoint point = topLeftOf(QStringLiteral("document.getElementById('%1')").arg(box)) + at;
    QVERIFY2(Wait::until([&] { return near(colourAt(point), expected, tolerance); }, drawnMs),
             qPrintable(describe(colourAt(point))));
}

void OldEngineInputTest::oldDragCodeDrags_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QPoint>("boxAfter");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("old page: the box follows")
        << "drag.htm" << QPoint(290, 200)
        << "mousedown:1,mousemove:1,mousemove:1,mousemove:1,mouseup:1,click:0";
    QTest::newRow("modern page: today's engine's buttons")
        << "drag-modern.htm" << QPoint(140, 140)
        << "mousedown:0,mousemove:0,mousemove:0,mousemove:0,mouseup:0,click:0";
}

// The left button held on the box and the mouse moved: old code that moves the box while
// event.button says the left button is held moves it in an old page; a modern page hears
// today's engine's button numbers and the box stays.
void OldEngineInputTest::oldDragCodeDrags()
{
    QFETCH(QString, page);
    QFETCH(QPoint, boxAfter);
    QFETCH(QString, buttons);
    QVERIFY(open(QStringLiteral("lek/") + page));
    const QPoint start(140, 140);
    QVERIFY(Wait::until([&] { return colourAt(start) == blue; }, drawnMs));
    QWidget *view = m_pane->focusProxy();
    const auto heard = [&](int events) {
        return Wait::until(
            [&] { return evaluate(QStringLiteral("knopki.length")).toInt() == events; }, drawnMs);
    };
    // Each step once the page has heard the one before, as a reader's hand moves.
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QVERIFY(heard(1));
    int events = 1;
    for (const QPoint &step : {QPoint(190, 160), QPoint(240, 180), QPoint(290, 200)}) {
        QTest::mouseMove(view, step);
        QVERIFY(heard(++events));
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(290, 200));
    QVERIFY(heard(events + 2));
    QCOMPARE(evaluate(QStringLiteral("knopki.join()")).toString(), buttons);
    QVERIFY2(Wait::until([&] { return colourAt(boxAfter) == blue; }, drawnMs),
             qPrintable(describe(colourAt(boxAfter))));
}

ZERAN_WEB_TEST_MAIN(OldEngineInputTest)
#include "OldEngineInputTest.moc"
