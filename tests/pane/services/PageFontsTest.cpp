// Pages made on Windows name Windows' fonts; shown here, each draws in the nearest font Debian
// has, as the reader sees it on the screen: text in Verdana takes the room of the same text in
// DejaVu Sans and looks the same to the pixel, not the engine's serif fallback. A font Wine
// carries under its own name (Tahoma, Symbol, Wingdings, Webdings) draws in it, whatever the
// fallback would be. Old-engine pages and modern ones alike.
#include "navigation/pane/DocumentPane.h"
#include "navigation/pane/services/WindowsFonts.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString text = QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. "
                                    "Quick brown fox");
// Wine's picture fonts carry no letters: they are drawn from what a page typed.
const QString typed = QStringLiteral("JKL abc 123 lmn");
const QStringList wineFamilies = {QStringLiteral("Tahoma"), QStringLiteral("Symbol"),
                                  QStringLiteral("Wingdings"), QStringLiteral("Webdings")};

QString span(const QString &id, const QString &family, const QString &content, bool bold = false)
{
    return QStringLiteral("<div><span id=\"%1\" style=\"font-family: '%2'; font-size: 20px; "
                          "font-weight: %3; white-space: nowrap\">%4</span></div>\n")
        .arg(id, family, bold ? QStringLiteral("bold") : QStringLiteral("normal"), content);
}

// Three lines alike at whole pixels, in Verdana, DejaVu Sans and the serif fallback.
QString linesToCompare()
{
    QString lines;
    const QStringList families = {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("serif")};
    for (qsizetype i = 0; i < families.size(); ++i) {
        lines += QStringLiteral("<div style=\"position: absolute; left: 10px; top: %1px; "
                                "font: 24px '%2'; white-space: nowrap\">%3</div>\n")
                     .arg(10 + i * 60)
                     .arg(families[i], text);
    }
    return lines;
}

} // namespace

class PageFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesDrawInTheirStandIns_data();
    void namesDrawInTheirStandIns();
    void wineFontsDrawUnderTheirOwnNames_data();
    void wineFontsDrawUnderTheirOwnNames();
    void verdanaLooksAsDejaVuSans_data();
    void verdanaLooksAsDejaVuSans();

private:
    double widthOf(const QString &id) const;

    QTemporaryDir m_course;
    std::unique_ptr<PaneFixture> m_fixture;
    QString m_shown;
};

// Each name twice over, in a lesson for the old engine and in a modern one: a span in the
// Windows name and one in its first stand-in, which the package brings; the lines to compare on
// the screen in lessons of their own.
void PageFontsTest::initTestCase()
{
    QVERIFY(QDir(m_course.path()).mkpath(QStringLiteral("lek")));
    QString spans;
    for (const WindowsFonts::StandIn &standIn : WindowsFonts::standIns()) {
        spans += span(QStringLiteral("windows-") + standIn.windows, standIn.windows, text);
        spans += span(QStringLiteral("debian-") + standIn.windows, standIn.debian.first(), text,
                      standIn.bold);
    }
    for (const QString &family : wineFamilies) {
        spans += span(QStringLiteral("wine-") + family, family, typed);
        spans += span(QStringLiteral("fallback-") + family, QStringLiteral("no such font"), typed);
    }
    const auto write = [this](const QString &name, const QString &body) {
        QVERIFY(TestFile::write(m_course.filePath(QStringLiteral("lek/old-") + name),
                                "<html><head><meta charset=\"utf-8\"></head><body>" +
                                    body.toUtf8() + "</body></html>"));
        QVERIFY(TestFile::write(m_course.filePath(QStringLiteral("lek/modern-") + name),
                                "<!DOCTYPE html><meta charset=\"utf-8\"><body>" + body.toUtf8()));
    };
    write(QStringLiteral("spans.htm"), spans);
    write(QStringLiteral("lines.htm"), linesToCompare());
    m_fixture = std::make_unique<PaneFixture>(m_course.path());
}

void PageFontsTest::cleanupTestCase()
{
    m_fixture.reset();
}

double PageFontsTest::widthOf(const QString &id) const
{
    return PageProbe::evaluate(m_fixture->page(), QStringLiteral("document.getElementById('%1')"
                                                                 ".getBoundingClientRect().width")
                                                      .arg(id))
        .toDouble();
}

void PageFontsTest::namesDrawInTheirStandIns_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("windows");
    for (const char *page : {"old-spans.htm", "modern-spans.htm"}) {
        for (const WindowsFonts::StandIn &standIn : WindowsFonts::standIns()) {
            if (wineFamilies.contains(standIn.windows))
                continue;
            QTest::addRow("%s, %s", qPrintable(standIn.windows), page)
                << QString::fromLatin1(page) << standIn.windows;
        }
    }
}

void PageFontsTest::namesDrawInTheirStandIns()
{
    QFETCH(QString, page);
    QFETCH(QString, windows);
    if (m_shown != page) {
        QVERIFY(m_fixture->open(m_course.filePath(QStringLiteral("lek/") + page)));
        m_shown = page;
    }
    const double width = widthOf(QStringLiteral("windows-") + windows);
    QVERIFY(width > 0);
    QCOMPARE(width, widthOf(QStringLiteral("debian-") + windows));
}

void PageFontsTest::wineFontsDrawUnderTheirOwnNames_data()
{
    QTest::addColumn<QString>("family");
    for (const QString &family : wineFamilies)
        QTest::newRow(qPrintable(family)) << family;
}

void PageFontsTest::wineFontsDrawUnderTheirOwnNames()
{
    QFETCH(QString, family);
    if (m_shown != QLatin1String("old-spans.htm")) {
        QVERIFY(m_fixture->open(m_course.filePath(QStringLiteral("lek/old-spans.htm"))));
        m_shown = QStringLiteral("old-spans.htm");
    }
    QVERIFY(widthOf(QStringLiteral("wine-") + family) !=
            widthOf(QStringLiteral("fallback-") + family));
}

void PageFontsTest::verdanaLooksAsDejaVuSans_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("old-engine page") << "old-lines.htm";
    QTest::newRow("modern page") << "modern-lines.htm";
}

// The pane as the reader sees it: the line in Verdana is drawn as the one in DejaVu Sans, pixel
// for pixel, and not as the one in the serif fallback.
void PageFontsTest::verdanaLooksAsDejaVuSans()
{
    QFETCH(QString, page);
    QVERIFY(m_fixture->open(m_course.filePath(QStringLiteral("lek/") + page)));
    m_shown = page;
    QImage screen;
    const auto line = [&](int index) {
        return screen.copy(0, 10 + index * 60, 900, 40);
    };
    const QImage blank = [&] {
        QImage white(900, 40, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }();
    QVERIFY(Wait::until(
        [&] {
            screen = m_fixture->pane()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return line(1) != blank && line(2) != blank;
        },
        10000));
    QVERIFY(Wait::until(
        [&] {
            screen = m_fixture->pane()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return line(0) == line(1);
        },
        5000));
    QVERIFY(line(0) != line(2));
    QVERIFY(line(1) != line(2));
}

ZERAN_WEB_TEST_MAIN(PageFontsTest)
#include "PageFontsTest.moc"
