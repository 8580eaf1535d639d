// Where a document may reach, decided without a window: which paths lie in the course folder,
// which requests the filter lets through, and how a long address is shown to the reader.
#include "navigation/CourseFolder.h"
#include "navigation/pane/guards/OutwardLink.h"
#include "navigation/pane/serving/ArchiveSchemeHandler.h"
#include "navigation/pane/serving/CourseSchemeHandler.h"
#include "navigation/pane/serving/DocumentRequestFilter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Puts one temporary tree of files and symbolic links before CourseFolder::holds and
// DocumentRequestFilter::allows, each driven by a table of rows, and checks askerOf and
// shownAddress on addresses alone. initTestCase builds the tree and sets m_course first, because
// the rows of filterAllows_data are made from that path. The tests only read the tree, so they do
// not depend on each other's order. The tables of allows and askerOf belong together: what askerOf
// returns is the kind of value that allows takes as its initiator.
class DocumentAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void courseHolds_data();
    void courseHolds();
    void filterAllows_data();
    void filterAllows();
    void askerOfRequest_data();
    void askerOfRequest();
    void longAddressIsShortenedInTheMiddle();

private:
    QTemporaryDir m_folder;
    // Set by initTestCase without a closing slash; the tests add the slash themselves.
    QString m_course;
};

// course/ with a lesson, a picture folder, links that lead out and one that stays inside, two
// course folders that are links to elsewhere (one in another letter case), a top-level folder
// and a top-level file that are links but no course folders; a sibling course2/ whose name
// starts alike.
void DocumentAccessTest::initTestCase()
{
    const QString root = m_folder.path();
    m_course = root + QStringLiteral("/course");
    for (const char *folder :
         {"/course/lek/img", "/course/lab", "/course2", "/elsewhere/Test", "/elsewhere/bilet"})
        QVERIFY(QDir().mkpath(root + QLatin1String(folder)));
    // Empty files are enough, since only paths are judged. The files outside the course exist too,
    // so a refusal of them cannot come from a missing file.
    for (const char *file :
         {"/course/lek/1.htm", "/course/lek/img/a.png", "/course/lab/1.htm", "/course2/1.htm",
          "/elsewhere/Test/test.mht", "/elsewhere/bilet/bil.mht", "/secret.txt"}) {
        QFile touched(root + QLatin1String(file));
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root + "/secret.txt", m_course + "/lek/secret.txt"));
    // Leads from a lesson folder to the folder above the course, so lek/up/secret.txt is a real
    // path to the outer secret.txt although its text stays under course/.
    QVERIFY(QFile::link(root, m_course + "/lek/up"));
    QVERIFY(QFile::link(m_course + "/lab/1.htm", m_course + "/lek/lab1.htm"));
    QVERIFY(QFile::link(root + "/elsewhere/Test", m_course + "/Test"));
    QVERIFY(QFile::link(root + "/elsewhere/bilet", m_course + "/BILET"));
    // Stands at the top level and leads out, as Test and BILET do, yet its row expects a refusal:
    // being a top-level link to a folder is not enough.
    QVERIFY(QFile::link(root, m_course + "/docs"));
    QVERIFY(QFile::link(root + "/secret.txt", m_course + "/notes.txt"));
}

void DocumentAccessTest::courseHolds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("held");
    QTest::newRow("lesson") << "lek/1.htm" << true;
    QTest::newRow("picture in a sub-folder") << "lek/img/a.png" << true;
    QTest::newRow("course folder itself") << "lek" << true;
    // Resolves to lab/1.htm, so a path is not refused merely for having '..' in it.
    QTest::newRow("'..' that stays inside") << "lek/../lab/1.htm" << true;
    QTest::newRow("link to another course file") << "lek/lab1.htm" << true;
    QTest::newRow("course folder that is a link") << "Test/test.mht" << true;
    QTest::newRow("course folder that is a link, in capitals") << "BILET/bil.mht" << true;
    QTest::newRow("top-level link that is no course folder") << "docs/secret.txt" << false;
    QTest::newRow("top-level link to a file") << "notes.txt" << false;
    // The first '..' leaves lek and the second leaves course, which gives the existing secret.txt
    // beside the course.
    QTest::newRow("'..' out of the course") << "lek/../../secret.txt" << false;
    QTest::newRow("link to a file outside") << "lek/secret.txt" << false;
    QTest::newRow("link to a folder above") << "lek/up/secret.txt" << false;
    // Resolves to course2/1.htm, whose full path begins with the very characters of the course's
    // path; a comparison of beginnings without the separator would let it in.
    QTest::newRow("sibling folder with a like name") << "../course2/1.htm" << false;
    QTest::newRow("the course root") << "" << false;
    QTest::newRow("missing file") << "lek/7.htm" << false;
}

void DocumentAccessTest::courseHolds()
{
    QFETCH(QString, path);
    QFETCH(bool, held);
    QCOMPARE(CourseFolder(m_course).holds(m_course + QLatin1Char('/') + path), held);
    // The same course given with a closing slash must give the same answer in every row.
    QCOMPARE(CourseFolder(m_course + QLatin1Char('/')).holds(m_course + QLatin1Char('/') + path),
             held);
}

void DocumentAccessTest::filterAllows_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<bool>("allowed");
    const QString lesson = QUrl::fromLocalFile(m_course + "/lek/1.htm").toString();
    const QString picture = QUrl::fromLocalFile(m_course + "/lek/img/a.png").toString();
    const QString secret = QUrl::fromLocalFile(m_folder.path() + "/secret.txt").toString();
    // The host names one archive: a1 is the asker in these rows, and a2 below stands for a
    // different one.
    const QString archive = QLatin1String(ArchiveSchemeHandler::schemeName()) + "://a1";
    QTest::newRow("the program opens a lesson") << lesson << "" << true;
    QTest::newRow("lesson loads its picture") << picture << "file:///" << true;
    // No file has this exact name; the request passes only if the lookup ignores letter case and
    // finds lek/img/a.png.
    QTest::newRow("lesson loads its picture in another letter case")
        << QUrl::fromLocalFile(m_course + "/LEK/IMG/A.PNG").toString() << "file:///" << true;
    // UP matches the link lek/up, which leads out of the course, so a match found by ignoring case
    // must still be checked for where it ends.
    QTest::newRow("another letter case through a link that leads out")
        << QUrl::fromLocalFile(m_course + "/lek/UP/secret.txt").toString() << "file:///" << false;
    QTest::newRow("lesson reads a file outside") << secret << "file:///" << false;
    QTest::newRow("lesson reads a system file") << "file:///etc/passwd"
                                                << "file:///" << false;
    // The path is that of the lesson allowed above; only the host differs, and it alone must cause
    // the refusal.
    QTest::newRow("file URL with a host") << "file://server" + m_course + "/lek/1.htm"
                                          << "file:///" << false;
    QTest::newRow("lesson reaches an archive part") << archive + "/a.png"
                                                    << "file:///" << false;
    QTest::newRow("the program opens an archive") << archive + "/index.htm"
                                                  << "" << true;
    QTest::newRow("archive loads its part") << archive + "/a.png" << archive << true;
    QTest::newRow("archive reads a course file") << picture << archive << false;
    // Seven addresses, each asked for by a lesson and by an archive, make fourteen rows, all
    // refused.
    for (const char *outward :
         {"http://127.0.0.1:8080/", "https://example.org/", "ws://example.org/",
          "wss://example.org/", "ftp://example.org/", "qrc:/zeran.png", "chrome://version"}) {
        QTest::newRow(qPrintable(QStringLiteral("lesson: ") + outward))
            << outward << "file:///" << false;
        QTest::newRow(qPrintable(QStringLiteral("archive: ") + outward))
            << outward << archive << false;
    }
    const QString course = QLatin1String(CourseSchemeHandler::schemeName()) + "://course";
    QTest::newRow("old lesson reads its course") << course + "/lek/1.htm" << course << true;
    QTest::newRow("old lesson reads a file from disk") << lesson << course << false;
    QTest::newRow("archive reads the course") << course + "/lek/1.htm" << archive << false;
    // The macro and the file name are adjacent string literals, joined before the + is applied, so
    // no operator stands between them.
    QTest::newRow("archive reads the program's endpoint")
        << course + ZERAN_PROGRAM_FOLDER "old-engine.js" << archive << false;
    // Both sides have the same scheme and differ only in the host, so comparing schemes alone
    // would wrongly allow this.
    QTest::newRow("archive reads another archive")
        << QLatin1String(ArchiveSchemeHandler::schemeName()) + "://a2/index.htm" << archive
        << false;
    QTest::newRow("lesson from disk reads the course served") << course + "/lek/1.htm"
                                                              << "file:///" << false;
    // about:blank is what askerOf returns for a frame that no page can be found for; these rows
    // make sure that such an asker gets nothing from the course.
    QTest::newRow("nobody reads a course file") << picture << "about:blank" << false;
    QTest::newRow("nobody reads the course") << course + "/lek/1.htm"
                                             << "about:blank" << false;
    QTest::newRow("a message reads a course file") << picture << "data:text/html,a" << false;
    // The same address gets opposite answers by asker: the program may open it, a lesson may not.
    QTest::newRow("the program opens the empty file")
        << DocumentRequestFilter::emptyFileUrl().toString() << "" << true;
    QTest::newRow("a lesson reads the empty file")
        << DocumentRequestFilter::emptyFileUrl().toString() << "file:///" << false;
    // data:, blob: and about:blank name no file of the course or the disk, and they pass for a
    // document's request.
    QTest::newRow("data") << "data:text/plain,a" << archive << true;
    QTest::newRow("blob") << "blob:file:///0a1b"
                          << "file:///" << true;
    QTest::newRow("about:blank") << "about:blank" << archive << true;
}

void DocumentAccessTest::filterAllows()
{
    QFETCH(QString, url);
    QFETCH(QString, initiator);
    QFETCH(bool, allowed);
    // Braces are needed: with parentheses the line would declare a function that takes a
    // CourseFolder named m_course.
    const DocumentRequestFilter filter{CourseFolder(m_course)};
    QCOMPARE(filter.allows(QUrl(url), QUrl(initiator)), allowed);
}

// A frame of no origin of its own (data:, sandboxed) asks with no initiator, as the program does
// when it opens a document; it is taken for the document it lies in, never for the program.
void DocumentAccessTest::askerOfRequest_data()
{
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<QString>("topDocument");
    QTest::addColumn<bool>("loadsTopDocument");
    QTest::addColumn<QString>("asker");
    const QString archivePage =
        QLatin1String(ArchiveSchemeHandler::schemeName()) + "://a3/index.htm";
    // An initiator that is present is returned as it is, even though the top document here is an
    // archive.
    QTest::newRow("a frame with an origin") << "file:///" << archivePage << false << "file:///";
    QTest::newRow("the program opens a document") << "" << archivePage << true << "";
    QTest::newRow("an opaque frame reads") << "" << archivePage << false << archivePage;
    // With neither an initiator nor a top document the answer must not stay empty, since allows
    // would then take the asker for the program.
    QTest::newRow("an opaque frame of no page reads") << ""
                                                      << "" << false << "about:blank";
}

void DocumentAccessTest::askerOfRequest()
{
    QFETCH(QString, initiator);
    QFETCH(QString, topDocument);
    QFETCH(bool, loadsTopDocument);
    QFETCH(QString, asker);
    QCOMPARE(DocumentRequestFilter::askerOf(QUrl(initiator), QUrl(topDocument), loadsTopDocument),
             QUrl(asker));
}

// A mail link can carry a whole file in its body: the question shows the start and the end.
void DocumentAccessTest::longAddressIsShortenedInTheMiddle()
{
    // 26 characters of address, 5000 of filler and 3 of END make 5029, far above the limit of 400
    // checked below.
    const QUrl url(QStringLiteral("mailto:a@example.org?body=") + QString(5000, QLatin1Char('x')) +
                   QStringLiteral("END"));
    const QString shown = OutwardLink::shownAddress(url);
    QVERIFY(shown.size() < 400);
    QVERIFY(shown.startsWith(QStringLiteral("mailto:a@example.org?body=")));
    // Fails if the address is simply cut off at the end, which would hide what the link finishes
    // with.
    QVERIFY(shown.endsWith(QStringLiteral("END")));
    const QUrl shortUrl(QStringLiteral("https://example.org/page"));
    // An address of 24 characters comes back unchanged.
    QCOMPARE(OutwardLink::shownAddress(shortUrl), shortUrl.toString());
}

QTEST_GUILESS_MAIN(DocumentAccessTest)
#include "DocumentAccessTest.moc"
