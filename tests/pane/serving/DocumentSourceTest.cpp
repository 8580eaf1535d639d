// What the document pane shows for a path, decided without a window: the page, the archive, or
// a message for each way a file can fail (a broken archive's message is followed onto the screen
// by ArchiveFidelityTest). File permissions hold for it as for an ordinary user
// (tests/as-ordinary-user.sh), so a file without read rights is unreadable.
#include "navigation/pane/serving/DocumentSource.h"
#include "navigation/pane/archive/MhtmlArchive.h"
#include "support/TestFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Writes a small course to disk, asks DocumentSource for its files, and checks the ShownDocument
// that comes back: its kind first, then the fields that matter for that kind, which are url for a
// page, archive and file for an archive, title and text for a message. The rows of course_data
// name files that initTestCase makes, so the two have to be changed together.
// archiveRootsTheEngineShows leaves that tree alone and opens sample archives under
// ZERAN_TEST_DATA. The declaration here lets ShownDocument::Kind be a column of a test table.
Q_DECLARE_METATYPE(ShownDocument::Kind)

class DocumentSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void course_data();
    void course();
    void archiveRootsTheEngineShows_data();
    void archiveRootsTheEngineShows();

private:
    // Holds the course and, beside it, elsewhere.htm, the target of the link that leads out.
    QTemporaryDir m_folder;
};

void DocumentSourceTest::initTestCase()
{
    const QString course = m_folder.path() + QStringLiteral("/course");
    // Makes a folder whose name ends like a page's, and lek above it in the same call.
    QVERIFY(QDir().mkpath(course + QStringLiteral("/lek/2.htm")));
    QVERIFY(QDir().mkpath(course + QStringLiteral("/bilet")));
    // A failed check returns from the lambda only, so the remaining steps still run; the failure
    // is recorded all the same, and Qt Test then runs none of the tests.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QVERIFY(TestFile::write(path, bytes));
    };
    write(course + QStringLiteral("/lek/1.htm"), "<!DOCTYPE html><p>Урок 1</p>");
    // Has no doctype, unlike 1.htm; the rows expect this page to be served and 1.htm to be shown
    // from disk.
    write(course + QStringLiteral("/lek/5.htm"), "<html><p>Урок 5</p>");
    write(course + QStringLiteral("/lek/3.htm"), "<p>Урок 3</p>");
    // The doctype alone would have this page shown from disk. The 100000 spaces put the embed far
    // from the start, so a search of only the first part of the file would miss the movie.
    write(course + QStringLiteral("/lek/7.htm"),
          "<!DOCTYPE html><p>Урок 7</p>" + QByteArray(100000, ' ') +
              "<embed src=\"anim.SWF\" width=\"200\" height=\"150\">");
    write(course + QStringLiteral("/lek/anim.swf"), "FWS\x06");
    write(course + QStringLiteral("/lek/8.htm"), "");
    write(course + QStringLiteral("/lek/PAGE9.HTM"), "<!DOCTYPE html><p>Урок 9</p>");
    // A course unpacked with its Windows backslashes, beside the folders of another.
    write(course + QStringLiteral("/LAB\\1.HTM"), "<!DOCTYPE html><p>Работа 1</p>");
    // Leaves the owner the right to write but not to read. The file has to exist by now, so this
    // follows its writing.
    QVERIFY(QFile::setPermissions(course + QStringLiteral("/lek/3.htm"), QFileDevice::WriteOwner));
    write(m_folder.path() + QStringLiteral("/elsewhere.htm"), "<p>чужой</p>");
    // The target exists and can be read, so the message for lek/4.htm can only come from where the
    // link leads.
    QVERIFY(QFile::link(m_folder.path() + QStringLiteral("/elsewhere.htm"),
                        course + QStringLiteral("/lek/4.htm")));
    QVERIFY(QFile::copy(QStringLiteral(ZERAN_SOURCE_DIR "/course/bilet/bil.mht"),
                        course + QStringLiteral("/bilet/bil.mht")));
}

// A page's row names where it is shown: "disk:" and its file, or "served:" and its path in the
// course; a message's row names the file it names.
void DocumentSourceTest::course_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<ShownDocument::Kind>("kind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("shownAs");
    const auto page = ShownDocument::Kind::Page;
    const auto message = ShownDocument::Kind::Message;
    QTest::newRow("page") << "lek/1.htm" << false << page << ""
                          << "disk:lek/1.htm";
    QTest::newRow("old-engine page") << "lek/5.htm" << false << page << ""
                                     << "served:lek/5.htm";
    QTest::newRow("modern page with a movie far down") << "lek/7.htm" << false << page << ""
                                                       << "served:lek/7.htm";
    QTest::newRow("movie") << "lek/anim.swf" << false << page << ""
                           << "served:lek/anim.swf";
    // The file is PAGE9.HTM: the address must carry the name on disk and not the one asked for.
    QTest::newRow("page in another letter case") << "lek/page9.htm" << true << page << ""
                                                 << "disk:lek/PAGE9.HTM";
    // On disk this is one file named LAB\1.HTM directly in the course. It is found by a path with
    // a slash and small letters, and its address has the letter case of the disk with the
    // backslash turned into a slash.
    QTest::newRow("page named with backslashes") << "lab/1.htm" << false << page << ""
                                                 << "served:LAB/1.HTM";
    QTest::newRow("archive") << "bilet/bil.mht" << false << ShownDocument::Kind::Archive << ""
                             << "";
    // The expected words run across the end of the title and the start of the text, which course()
    // joins without a space, so this row checks both at once.
    QTest::newRow("missing") << "lek/6.htm" << false << message << "Документ не найденФайла «"
                             << "lek/6.htm";
    // The same missing file as above, reached through follow; the message must then mention the
    // page that refers to it.
    QTest::newRow("missing, followed by a link")
        << "lek/6.htm" << true << message << "на который ссылается страница"
        << "lek/6.htm";
    QTest::newRow("folder named like a document")
        << "lek/2.htm" << false << message << "это папка, а не файл"
        << "lek/2.htm";
    // Unlike a missing file, a folder is expected to give the same words whether opened or
    // followed.
    QTest::newRow("folder, followed by a link")
        << "lek/2.htm" << true << message << "это папка, а не файл"
        << "lek/2.htm";
    QTest::newRow("empty page") << "lek/8.htm" << false << message << "Документ пуст"
                                << "lek/8.htm";
    QTest::newRow("unreadable") << "lek/3.htm" << false << message << "нет прав на чтение"
                                << "lek/3.htm";
    QTest::newRow("link out of the course")
        << "lek/4.htm" << false << message << "за пределы папки курса"
        << "lek/4.htm";
}

void DocumentSourceTest::course()
{
    QFETCH(QString, document);
    QFETCH(bool, followed);
    QFETCH(ShownDocument::Kind, kind);
    QFETCH(QString, says);
    QFETCH(QString, shownAs);
    const QString course = m_folder.path() + QStringLiteral("/course");
    const DocumentSource source{CourseFolder(course)};
    const QString path = course + QLatin1Char('/') + document;
    // The two entry points get the same full path, so rows that differ only in this flag show how
    // their answers differ.
    const ShownDocument shown = followed ? source.follow(path) : source.open(path);
    QCOMPARE(shown.kind, kind);
    QVERIFY2((shown.title + shown.text).contains(says), qPrintable(shown.title + shown.text));
    // A page written for the old engine or holding its plug-ins is served by the program, and
    // so is a movie and a page whose folders are names with backslashes; any other page is
    // shown from disk, under the name it has there.
    if (kind == ShownDocument::Kind::Page)
        QCOMPARE(shown.url, shownAs.startsWith(QLatin1String("disk:"))
                                ? QUrl::fromLocalFile(course + QLatin1Char('/') + shownAs.mid(5))
                                : QUrl(QStringLiteral("zeran-course://course/") + shownAs.mid(7)));
    if (kind == ShownDocument::Kind::Archive) {
        // The pointer is tested first, so a missing archive fails the check and root() is not
        // called on null.
        QVERIFY(shown.archive && shown.archive->root().mimeType == "text/html");
        QCOMPARE(shown.file, path);
    }
    // The message must give the full path between the quotation marks. For the link out of the
    // course that is the link lek/4.htm itself and not its target.
    if (kind == ShownDocument::Kind::Message)
        QVERIFY2(shown.text.contains(QStringLiteral("«%1/%2»").arg(course, shownAs)),
                 qPrintable(shown.text));
}

void DocumentSourceTest::archiveRootsTheEngineShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("root");
    // The file column holds full paths, as open is given them directly.
    const QString roots = QStringLiteral(ZERAN_TEST_DATA "/archives/roots/");
    QTest::newRow("HTML") << QStringLiteral(ZERAN_TEST_DATA "/archives/chrome-utf-8.mhtml")
                          << QByteArray("text/html");
    QTest::newRow("XHTML") << roots + "xhtml-root.mht" << QByteArray("application/xhtml+xml");
    QTest::newRow("picture") << roots + "picture-root.mht" << QByteArray("image/png");
    QTest::newRow("plain text") << roots + "text-root.mht" << QByteArray("text/plain");
    // This row and the next expect different types, text/html and text/plain, so a single fallback
    // for every invalid type would fail one of them.
    QTest::newRow("page of an invalid type")
        << roots + "page-of-invalid-type.mht" << QByteArray("text/html");
    QTest::newRow("text of an invalid type")
        << roots + "text-of-invalid-type.mht" << QByteArray("text/plain");
    QTest::newRow("ending with a boundary line")
        << roots + "ends-with-boundary-line.mht" << QByteArray("text/html");
    QTest::newRow("page of an invalid type among style sheets typed as pictures")
        << QStringLiteral(ZERAN_TEST_DATA "/archives/careless-css-type.mht")
        << QByteArray("text/html");
    QTest::newRow("page at a location that is no URL")
        << QStringLiteral(ZERAN_TEST_DATA "/archives/careless-locations.mht")
        << QByteArray("text/html");
}

void DocumentSourceTest::archiveRootsTheEngineShows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, root);
    // The folder of the samples is given as the course, because a file outside the course would
    // yield a message instead of an archive.
    const ShownDocument shown =
        DocumentSource(CourseFolder(QStringLiteral(ZERAN_TEST_DATA))).open(file);
    // Must come before the next line: a failed comparison ends the test, so archive is not used
    // when the result is of another kind.
    QCOMPARE(shown.kind, ShownDocument::Kind::Archive);
    QCOMPARE(shown.archive->root().mimeType, root);
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(DocumentSourceTest)
#include "DocumentSourceTest.moc"
