// Links and references of course pages in the real document pane, as a course copied from
// Windows has them: names in another letter case than on disk, a course unpacked with its
// Windows backslashes, and links that lead to no page (a missing file, an empty one, a folder),
// which show the program's own message and tell the author's console, from an old-engine page
// and from a modern page alike. A name in another letter case still reaches nothing outside the
// course.
#include "navigation/pane/DocumentPane.h"
#include "support/PageProbe.h"
#include "support/PaneFixture.h"
#include "support/TestFile.h"
#include "support/Wait.h"
#include "support/WebTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

namespace {

QStringList logged;

void keepDocumentMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("zeran.document"))
        logged << message;
}

// What each linking page holds, by id: names as Windows let the author write them.
const QByteArray links = "<img id=\"ris\" src=\"img/ris.png\">\n"
                         "<img id=\"outside\" src=\"PICS/debian-logo.png\">\n"
                         "<p><a id=\"next\" href=\"page3.htm\">Дальше</a>\n"
                         "<p><a id=\"missing\" href=\"missing.htm\">Нет такой</a>\n"
                         "<p><a id=\"empty\" href=\"empty.htm\">Пустая</a>\n"
                         "<p><a id=\"folder\" href=\"folder.htm\">Папка</a>\n";

const QByteArray modernPage =
    "<!DOCTYPE html><meta charset=\"utf-8\"><title>Урок</title>\n" + links;
const QByteArray oldPage =
    "<html><head><meta charset=\"utf-8\"><title>Урок</title></head><body>\n" + links +
    "</body></html>\n";

enum class Layout { Folders, Backslashes };

} // namespace

Q_DECLARE_METATYPE(Layout)

class CourseLinksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void picturesInAnotherLetterCaseShow_data();
    void picturesInAnotherLetterCaseShow();
    void linksLeadWhereWindowsLedThem_data();
    void linksLeadWhereWindowsLedThem();
    void framesOfAMissingPage_data();
    void framesOfAMissingPage();

private:
    static bool writeCourse(const QString &root, Layout layout);
    static QString lessonPath(const QString &root, Layout layout, const QString &name);
    const QString &rootOf(Layout layout) const;
    PaneFixture *fixtureOf(Layout layout) const;
    void openLesson(Layout layout, const QString &page);
    QString shownText(PaneFixture *fixture) const;

    QTemporaryDir m_folders;
    QTemporaryDir m_backslashes;
    QString m_foldersRoot;
    QString m_backslashesRoot;
    std::unique_ptr<PaneFixture> m_foldersFixture;
    std::unique_ptr<PaneFixture> m_backslashesFixture;
    QtMessageHandler m_previousHandler = nullptr;
};

// Where a lesson's file lies: in lek/ of a course laid out in folders, or at the top of one
// unpacked with its backslashes, named "LEK\...".
QString CourseLinksTest::lessonPath(const QString &root, Layout layout, const QString &name)
{
    if (layout == Layout::Folders)
        return root + QStringLiteral("/lek/") + name;
    return root + QStringLiteral("/LEK\\") +
           QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The lessons link alike: a modern page and an old-engine page, their picture in a folder in
// capitals, the page they go on to in capitals, an empty page, a folder named like a page, and
// a folder that is a link out of the course.
bool CourseLinksTest::writeCourse(const QString &root, Layout layout)
{
    if (layout == Layout::Folders && !QDir().mkpath(root + QStringLiteral("/lek/IMG")))
        return false;
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    return picture.save(lessonPath(root, layout, QStringLiteral("IMG/RIS.PNG")), "PNG") &&
           TestFile::write(lessonPath(root, layout, QStringLiteral("modern.htm")), modernPage) &&
           TestFile::write(lessonPath(root, layout, QStringLiteral("old.htm")), oldPage) &&
           TestFile::write(lessonPath(root, layout, QStringLiteral("PAGE3.HTM")),
                           "<!DOCTYPE html><meta charset=\"utf-8\"><p>Страница 3</p>") &&
           TestFile::write(lessonPath(root, layout, QStringLiteral("empty.htm")), "") &&
           QDir().mkpath(lessonPath(root, layout, QStringLiteral("folder.htm"))) &&
           QFile::link(QStringLiteral("/usr/share/pixmaps"),
                       lessonPath(root, layout, QStringLiteral("pics")));
}

void CourseLinksTest::initTestCase()
{
    QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/pixmaps/debian-logo.png")));
    m_foldersRoot = m_folders.path();
    m_backslashesRoot = m_backslashes.path();
    QVERIFY(writeCourse(m_foldersRoot, Layout::Folders));
    QVERIFY(writeCourse(m_backslashesRoot, Layout::Backslashes));
    QVERIFY(TestFile::write(m_foldersRoot + QStringLiteral("/lek/frames.htm"),
                            "<html><frameset cols=\"50%,50%\"><frame src=\"page3.htm\">"
                            "<frame src=\"missing.htm\"></frameset></html>"));
    QVERIFY(TestFile::write(m_foldersRoot + QStringLiteral("/lek/iframes.htm"),
                            "<!DOCTYPE html><iframe src=\"page3.htm\"></iframe>"
                            "<iframe src=\"missing.htm\"></iframe>"));
    m_foldersFixture = std::make_unique<PaneFixture>(m_foldersRoot);
    m_backslashesFixture = std::make_unique<PaneFixture>(m_backslashesRoot);
    m_previousHandler = qInstallMessageHandler(keepDocumentMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("zeran.document=true"));
}

void CourseLinksTest::cleanupTestCase()
{
    qInstallMessageHandler(m_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    m_foldersFixture.reset();
    m_backslashesFixture.reset();
}

void CourseLinksTest::init()
{
    logged.clear();
}

const QString &CourseLinksTest::rootOf(Layout layout) const
{
    return layout == Layout::Folders ? m_foldersRoot : m_backslashesRoot;
}

PaneFixture *CourseLinksTest::fixtureOf(Layout layout) const
{
    return layout == Layout::Folders ? m_foldersFixture.get() : m_backslashesFixture.get();
}

void CourseLinksTest::openLesson(Layout layout, const QString &page)
{
    // The tree names the lesson as the course table does, in the folder's own letters.
    QVERIFY(fixtureOf(layout)->open(lessonPath(rootOf(layout), Layout::Folders, page)));
}

QString CourseLinksTest::shownText(PaneFixture *fixture) const
{
    return PageProbe::survey(fixture->page()).value(QStringLiteral("text")).toString();
}

void CourseLinksTest::picturesInAnotherLetterCaseShow_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("page");
    QTest::newRow("modern page") << Layout::Folders << "modern.htm";
    QTest::newRow("old-engine page") << Layout::Folders << "old.htm";
    QTest::newRow("modern page, backslash names") << Layout::Backslashes << "modern.htm";
    QTest::newRow("old-engine page, backslash names") << Layout::Backslashes << "old.htm";
}

// "img/ris.png" shows from "IMG/RIS.PNG"; "PICS/..." finds the folder "pics", a link out of the
// course, and shows nothing of it.
void CourseLinksTest::picturesInAnotherLetterCaseShow()
{
    QFETCH(Layout, layout);
    QFETCH(QString, page);
    openLesson(layout, page);
    QWebEnginePage *shown = fixtureOf(layout)->page();
    const QString done = QStringLiteral(
        "document.getElementById('ris').complete && document.getElementById('outside').complete");
    QVERIFY(Wait::until([&] { return PageProbe::evaluate(shown, done).toBool(); }, 10000));
    QCOMPARE(PageProbe::evaluate(shown, QStringLiteral("(() => { const ris = "
                                                       "document.getElementById('ris'); return "
                                                       "ris.naturalWidth + 'x' + "
                                                       "ris.naturalHeight; })()"))
                 .toString(),
             QStringLiteral("37x23"));
    QCOMPARE(PageProbe::evaluate(shown,
                                 QStringLiteral("document.getElementById('outside').naturalWidth"))
                 .toInt(),
             0);
}

void CourseLinksTest::linksLeadWhereWindowsLedThem_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shows");
    // The file the message and the console name, in the course's folder; empty for a page.
    QTest::addColumn<QString>("named");
    const struct
    {
        const char *link;
        const char *shows;
        const char *named;
    } targets[] = {{"next", "Страница 3", ""},
                   {"missing", "Документ не найден", "missing.htm"},
                   {"empty", "Документ пуст", "empty.htm"},
                   {"folder", "это папка, а не файл документа", "folder.htm"}};
    for (const Layout layout : {Layout::Folders, Layout::Backslashes}) {
        for (const char *page : {"modern.htm", "old.htm"}) {
            for (const auto &target : targets) {
                QTest::addRow("%s, %s%s", page, target.link,
                              layout == Layout::Folders ? "" : ", backslash names")
                    << layout << page << target.link << target.shows << target.named;
            }
        }
    }
}

// The reader clicks each link of a lesson; a page in another letter case shows, and a link that
// leads to no page shows the program's message with the file's name, and tells the console so.
void CourseLinksTest::linksLeadWhereWindowsLedThem()
{
    QFETCH(Layout, layout);
    QFETCH(QString, page);
    QFETCH(QString, link);
    QFETCH(QString, shows);
    QFETCH(QString, named);
    openLesson(layout, page);
    PaneFixture *fixture = fixtureOf(layout);
    const QVariantList centre =
        PageProbe::evaluate(fixture->page(),
                            QStringLiteral("(() => { const box = document.getElementById('%1')"
                                           ".getBoundingClientRect(); return [box.left + 5, "
                                           "box.top + box.height / 2]; })()")
                                .arg(link))
            .toList();
    QCOMPARE(centre.size(), 2);
    QTest::mouseClick(fixture->pane()->focusProxy(), Qt::LeftButton, {},
                      QPoint(centre[0].toInt(), centre[1].toInt()));
    QString text;
    QVERIFY2(Wait::until([&] { return (text = shownText(fixture)).contains(shows); }, 10000),
             qPrintable(text));
    if (named.isEmpty())
        return;
    // Named where the course holds it; a missing file of the course with backslash names where
    // its folder would hold it.
    const bool asFolders = layout == Layout::Folders || named == QLatin1String("missing.htm");
    const QString file = asFolders ? rootOf(layout) + QStringLiteral("/") +
                                         (layout == Layout::Folders ? QStringLiteral("lek/")
                                                                    : QStringLiteral("LEK/")) +
                                         named
                                   : lessonPath(rootOf(layout), layout, named);
    QVERIFY2(text.contains(QStringLiteral("«%1»").arg(file)), qPrintable(text));
    const QString line =
        QStringLiteral("error ") + QUrl::fromLocalFile(file).toString() + QStringLiteral(":0: ");
    QVERIFY2(Wait::until(
                 [&] {
                     return std::any_of(
                         logged.cbegin(), logged.cend(),
                         [&](const QString &logLine) { return logLine.startsWith(line); });
                 },
                 5000),
             qPrintable(line + QLatin1Char('\n') + logged.join(QLatin1Char('\n'))));
}

void CourseLinksTest::framesOfAMissingPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("told");
    QTest::newRow("old-engine frameset") << "frames.htm" << true;
    QTest::newRow("modern page's frames") << "iframes.htm" << false;
}

// A frame whose page is missing shows the program's message in an old-engine page, and stays
// empty in a modern one; the engine's error page shows in neither, and the sibling frame, named
// in another letter case, shows its page.
void CourseLinksTest::framesOfAMissingPage()
{
    QFETCH(QString, page);
    QFETCH(bool, told);
    QVERIFY(m_foldersFixture->open(m_foldersRoot + QStringLiteral("/lek/") + page));
    QString text;
    QVERIFY2(Wait::until(
                 [&] {
                     text = shownText(m_foldersFixture.get());
                     return text.contains(QStringLiteral("Страница 3")) &&
                            text.contains(QStringLiteral("Документ не найден")) == told;
                 },
                 10000),
             qPrintable(text));
    QCOMPARE(text.contains(m_foldersRoot + QStringLiteral("/lek/missing.htm")), told);
    // The engine's error page would be a document of its own origin, out of the page's reach.
    QVERIFY(PageProbe::evaluate(m_foldersFixture->page(),
                                QStringLiteral("[...document.querySelectorAll('frame, iframe')]"
                                               ".every(frame => frame.contentDocument !== null)"))
                .toBool());
}

ZERAN_WEB_TEST_MAIN(CourseLinksTest)
#include "CourseLinksTest.moc"
