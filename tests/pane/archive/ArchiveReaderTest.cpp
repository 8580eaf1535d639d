// The reader on its own: transfer decodings, the root part, part locations, references pointed at
// the archive, and a clear problem for every file that is no usable archive.
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/archive/ArchiveReferenceRewriter.h"
#include "navigation/pane/archive/ArchiveSource.h"
#include "pane/archive/HostileArchives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString archives = QStringLiteral(ZERAN_TEST_DATA "/archives/");

// A multipart/related archive of the given parts (each its headers, a blank line and its body).
QByteArray related(const QByteArray &parameters, const QList<QByteArray> &parts)
{
    QByteArray text =
        "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"B\"" + parameters + "\n\n";
    for (const QByteArray &part : parts)
        text += "--B\n" + part + "\n";
    return text + "--B--\n";
}

QByteArray htmlPart(const QByteArray &headers, const QByteArray &body = "<p>x</p>")
{
    return "Content-Type: text/html\n" + headers + "\n" + body + "\n";
}

// Reads bytes that must make an archive. A failed read fails the test and names the problem; the
// caller then ends on the null it gets.
std::shared_ptr<const MhtmlArchive> readOrFail(const QByteArray &bytes)
{
    const ArchiveReadResult result = ArchiveReader::read(bytes);
    if (!result.archive) {
        const QByteArray message =
            "no archive read, problem " + QByteArray::number(int(result.problem));
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    return result.archive;
}

} // namespace

class ArchiveReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void undoesTransferEncoding_data();
    void undoesTransferEncoding();
    void findsRoot_data();
    void findsRoot();
    void placesParts_data();
    void placesParts();
    void firstOfTwoLocationsWins();
    void keepsTypeAndCharset();
    void readsRootOfInvalidType_data();
    void readsRootOfInvalidType();
    void showsWholePartsOfUnclosedArchive_data();
    void showsWholePartsOfUnclosedArchive();
    void rewritesReferencesIntoArchive_data();
    void rewritesReferencesIntoArchive();
    void namesProblem_data();
    void namesProblem();
    void refusesTooLargeFileUnread();
    void countsPartLines_data();
    void countsPartLines();
    void countsPartLinesAcrossChunks_data();
    void countsPartLinesAcrossChunks();
    void servesWhatIsLeftOfChangedFile_data();
    void servesWhatIsLeftOfChangedFile();
    void readsEveryArchive_data();
    void readsEveryArchive();
};

void ArchiveReaderTest::undoesTransferEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QByteArray>("decoded");
    const QByteArray cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2"; // "Привет" in windows-1251
    QTest::newRow("quoted-printable")
        << QByteArray("quoted-printable") << QByteArray("=CF=F0=E8=E2=E5=F2 a=3Db=\nc")
        << cp1251 + " a=bc";
    QTest::newRow("base64") << QByteArray("base64") << QByteArray("z/Do4uXy") << cp1251;
    QTest::newRow("8bit") << QByteArray("8bit") << cp1251 << cp1251;
    QTest::newRow("7bit") << QByteArray("7bit") << QByteArray("plain") << QByteArray("plain");
    QTest::newRow("none") << QByteArray() << QByteArray("plain") << QByteArray("plain");
}

void ArchiveReaderTest::undoesTransferEncoding()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, encoded);
    QFETCH(QByteArray, decoded);
    const QByteArray header =
        encoding.isEmpty() ? QByteArray() : "Content-Transfer-Encoding: " + encoding + "\n";
    const QByteArray bare = related("", {htmlPart(header, encoded)});
    for (const QByteArray &bytes : {bare, QByteArray(bare).replace("\n", "\r\n")}) {
        const auto archive = readOrFail(bytes);
        if (!archive)
            return;
        QCOMPARE(archive->root().body().trimmed(), decoded);
    }
}

void ArchiveReaderTest::findsRoot_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("rootPath");
    const QByteArray first = htmlPart("Content-Location: http://h/first.html\n");
    const QByteArray second = htmlPart("Content-Location: http://h/second.html\n"
                                       "Content-ID: <root@h>\n");
    const QByteArray image = "Content-Type: image/png\nContent-Location: http://h/i.png\n\nPNG\n";
    QTest::newRow("first part") << related("", {first, second}) << "/http/h/first.html";
    QTest::newRow("start parameter")
        << related("; start=\"<root@h>\"", {first, second}) << "/http/h/second.html";
    QTest::newRow("type parameter")
        << related("; type=\"text/html\"", {image, first}) << "/http/h/first.html";
    QTest::newRow("first HTML alternative")
        << related("; type=\"multipart/alternative\"",
                   {image, "Content-Type: multipart/alternative; boundary=\"A\"\n\n"
                           "--A\nContent-Type: text/plain\n\nplaceholder\n--A\n" +
                               second + "--A--\n"})
        << "/http/h/second.html";
    QTest::newRow("single part")
        << QByteArray("Content-Type: text/html\nContent-Location: http://h/only.html\n\n<p>x</p>\n")
        << "/http/h/only.html";
}

void ArchiveReaderTest::findsRoot()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, rootPath);
    const auto read = readOrFail(archive);
    if (!read)
        return;
    QCOMPARE(read->root().path, rootPath);
}

void ArchiveReaderTest::placesParts_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QByteArray>("body");
    const QByteArray root = htmlPart("Content-Location: file:///C:/Course/bil.htm\n", "root");
    QTest::newRow("relative to enclosing location")
        << QByteArray("MIME-Version: 1.0\nContent-Location: http://h/lab/\n"
                      "Content-Type: multipart/related; boundary=\"B\"\n\n--B\n" +
                      htmlPart("Content-Location: pics/a.png\n", "picture") + "--B--\n")
        << "/http/h/lab/pics/a.png" << QByteArray("picture");
    QTest::newRow("relative to Content-Base")
        << related("", {root, htmlPart("Content-Base: http://h/base/\n"
                                       "Content-Location: a.css\n",
                                       "sheet")})
        << "/http/h/base/a.css" << QByteArray("sheet");
    QTest::newRow("Content-ID") << related("",
                                           {root, htmlPart("Content-ID: <frame1@h>\n", "frame")})
                                << "/cid/frame1@h" << QByteArray("frame");
    QTest::newRow("Content-ID of a part with a location")
        << related("", {root, htmlPart("Content-ID: <f@h>\nContent-Location: http://h/f.html\n",
                                       "frame")})
        << "/cid/f%40h" << QByteArray("frame");
    QTest::newRow("relative without base")
        << related("", {htmlPart("Content-Location: index.html\n", "index"),
                        htmlPart("Content-Location: img/a.png\n", "picture")})
        << "/rel/IMG/A.PNG" << QByteArray("picture");
    QTest::newRow("folded location")
        << related("", {root, htmlPart("Content-Location: file:///C:/Course/\n"
                                       " bil_files/image001.png\n",
                                       "picture")})
        << "/file/localhost/c:/course/bil_files/image001.png" << QByteArray("picture");
    QTest::newRow("location that is no URL")
        << related("", {root, htmlPart("Content-Location: http://localhost:(port)/data/a.css\n",
                                       "sheet")})
        << "/raw/http%3A//localhost%3A%28port%29/data/a.css" << QByteArray("sheet");
    QTest::newRow("relative to a location that is no URL")
        << QByteArray("MIME-Version: 1.0\nContent-Location: http://localhost:(port)/data/\n"
                      "Content-Type: multipart/related; boundary=\"B\"\n\n--B\n" +
                      htmlPart("Content-Location: pics/a.png\n", "picture") + "--B--\n")
        << "/raw/http%3A//localhost%3A%28port%29/data/pics/a.png" << QByteArray("picture");
    QTest::newRow("windows-1251 location")
        << related("", {root, htmlPart("Content-Location: file:///C:/\xca\xf3\xf0\xf1/a.png\n",
                                       "picture")})
        << "/file/localhost/C:/%D0%9A%D1%83%D1%80%D1%81/A.png" << QByteArray("picture");
}

void ArchiveReaderTest::placesParts()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, requested);
    QFETCH(QByteArray, body);
    const auto read = readOrFail(archive);
    if (!read)
        return;
    const ArchivePart *part = read->partAt(requested);
    QVERIFY(part);
    QCOMPARE(part->body().trimmed(), body);
}

void ArchiveReaderTest::firstOfTwoLocationsWins()
{
    const auto read =
        readOrFail(related("", {htmlPart("Content-Location: http://h/a.html\n", "one"),
                                htmlPart("Content-Location: http://h/a.html\n", "two")}));
    if (!read)
        return;
    QCOMPARE(read->partAt(QStringLiteral("/http/h/a.html"))->body().trimmed(), QByteArray("one"));
}

void ArchiveReaderTest::keepsTypeAndCharset()
{
    const auto read = readOrFail(
        related("", {"Content-Type: TEXT/HTML; charset=\"windows-1251\"\n\nroot\n",
                     "Content-Type: text/css\nContent-Location: http://h/s.css\n\nb{}\n"}));
    if (!read)
        return;
    QCOMPARE(read->root().mimeType, QByteArray("text/html"));
    QCOMPARE(read->root().charset, QByteArray("windows-1251"));
    QCOMPARE(read->partAt(QStringLiteral("/http/h/s.css"))->charset, QByteArray());
}

void ArchiveReaderTest::readsRootOfInvalidType_data()
{
    // The first part, the root, declares the type; a picture follows it.
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("rootType");
    const QByteArray invalid = "Content-Type: image/com/something\n";
    const QByteArray page = "<!DOCTYPE html><html><body><p>x</p></body></html>";
    QTest::newRow("page under two slashes") << invalid << page << QByteArray("text/html");
    QTest::newRow("text under two slashes")
        << invalid << QByteArray("Notes <p>") << QByteArray("text/plain");
    QTest::newRow("page after blank lines")
        << invalid << QByteArray("\n \t\n<html>\n<p>x</p>") << QByteArray("text/html");
    QTest::newRow("page after a byte order mark")
        << invalid << QByteArray("\xef\xbb\xbf<p>x</p>") << QByteArray("text/html");
    QTest::newRow("page after a comment")
        << invalid << QByteArray("<!-- saved -->\n<table>") << QByteArray("text/html");
    QTest::newRow("tag that only starts like an opening")
        << invalid << QByteArray("<pre>x</pre>") << QByteArray("text/plain");
    QTest::newRow("page in base64") << invalid + "Content-Transfer-Encoding: base64\n"
                                    << page.toBase64() << QByteArray("text/html");
    QTest::newRow("no subtype") << QByteArray("Content-Type: text\n") << page
                                << QByteArray("text/html");
    QTest::newRow("blank in the subtype")
        << QByteArray("Content-Type: text/ht ml\n") << page << QByteArray("text/html");
    QTest::newRow("empty type") << QByteArray("Content-Type: \n") << page
                                << QByteArray("text/html");
    QTest::newRow("unregistered top-level type")
        << QByteArray("Content-Type: foo/bar\n") << page << QByteArray("text/html");
    QTest::newRow("valid picture type over a page")
        << QByteArray("Content-Type: image/png\n") << page << QByteArray("image/png");
    QTest::newRow("valid type with blanks and a comment")
        << QByteArray("Content-Type: text / plain (saved by hand); charset=utf-8\n") << page
        << QByteArray("text/plain");
    QTest::newRow("x- top-level type")
        << QByteArray("Content-Type: x-world/x-vrml\n") << page << QByteArray("x-world/x-vrml");
    QTest::newRow("no type at all") << QByteArray() << page << QByteArray("text/plain");
}

void ArchiveReaderTest::readsRootOfInvalidType()
{
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, rootType);
    const QByteArray picture = "Content-Type: image/png\nContent-Location: http://h/i.png\n\nPNG\n";
    const auto read = readOrFail(related("", {headers + "\n" + body + "\n", picture}));
    QVERIFY(read);
    QCOMPARE(read->root().mimeType, rootType);
    QCOMPARE(read->partAt(QStringLiteral("/http/h/i.png"))->mimeType, QByteArray("image/png"));
}

void ArchiveReaderTest::showsWholePartsOfUnclosedArchive_data()
{
    // Two whole parts, then what the file ends with in place of the closing boundary line.
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<int>("problem");
    QTest::newRow("boundary line") << QByteArray("--B\n") << int(ArchiveProblem::None);
    QTest::newRow("boundary line without line end")
        << QByteArray("--B") << int(ArchiveProblem::None);
    QTest::newRow("boundary line and blank lines")
        << QByteArray("--B\n\n \n\t\n") << int(ArchiveProblem::None);
    QTest::newRow("boundary line and a line of blanks")
        << QByteArray("--B\n  \n") << int(ArchiveProblem::None);
    QTest::newRow("boundary line twice") << QByteArray("--B\n--B\n") << int(ArchiveProblem::None);
    QTest::newRow("nothing") << QByteArray() << int(ArchiveProblem::Truncated);
    QTest::newRow("boundary line and cut headers")
        << QByteArray("--B\nContent-Type: image/png\n") << int(ArchiveProblem::Truncated);
    QTest::newRow("boundary line and a cut part")
        << QByteArray("--B\nContent-Type: image/png\n\nPN") << int(ArchiveProblem::Truncated);
    QTest::newRow("boundary line and text")
        << QByteArray("--B\n\nnot blank\n") << int(ArchiveProblem::Truncated);
}

void ArchiveReaderTest::showsWholePartsOfUnclosedArchive()
{
    QFETCH(QByteArray, ending);
    QFETCH(int, problem);
    QByteArray bare = related("", {htmlPart("Content-Location: http://h/a.html\n"),
                                   "Content-Type: image/png\nContent-Location: http://h/i.png\n"
                                   "\nPNG\n"});
    bare.chop(QByteArray("--B--\n").size());
    bare += ending;
    for (const QByteArray &bytes : {bare, QByteArray(bare).replace("\n", "\r\n")}) {
        const ArchiveReadResult result = ArchiveReader::read(bytes);
        QCOMPARE(int(result.problem), problem);
        if (!result.archive)
            continue;
        QCOMPARE(result.archive->parts().size(), 2);
        QCOMPARE(result.archive->root().body().trimmed(), QByteArray("<p>x</p>"));
        QCOMPARE(result.archive->parts().at(1).body().trimmed(), QByteArray("PNG"));
    }
}

void ArchiveReaderTest::rewritesReferencesIntoArchive_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("rewritten");
    const QByteArray origin = "zeran-archive://a1";
    QTest::newRow("absolute http") << QByteArray("<img src=\"http://h/i.png\">")
                                   << "<img src=\"" + origin + "/http/h/i.png\">";
    QTest::newRow("Windows file path in quotes")
        << QByteArray("<img src='file:///C:\\Course\\Pics\\I.PNG'>")
        << "<img src='" + origin + "/file/localhost/C:/Course/pics/i.png'>";
    QTest::newRow("cid with fragment")
        << QByteArray("<iframe src=cid:f@h#x>") << "<iframe src=" + origin + "/http/h/f.html#x>";
    QTest::newRow("css url") << QByteArray("a{background:url(http://h/i.png)}")
                             << "a{background:url(" + origin + "/http/h/i.png)}";
    QTest::newRow("folder of parts")
        << QByteArray("<base href=\"http://h/\">") << "<base href=\"" + origin + "/http/h/\">";
    QTest::newRow("location that is no URL, as written")
        << QByteArray("<link href=\"http://localhost:(port)/data/base.css\">")
        << "<link href=\"" + origin + "/raw/http%3A//localhost%3A%28port%29/data/base.css\">";
    QTest::newRow("location that is no URL, written otherwise")
        << QByteArray("<link href=\"http://LOCALHOST:(port)/data/base.css\">")
        << QByteArray("<link href=\"http://LOCALHOST:(port)/data/base.css\">");
    QTest::newRow("outside the archive") << QByteArray("<a href=\"http://elsewhere/\">x</a>")
                                         << QByteArray("<a href=\"http://elsewhere/\">x</a>");
    QTest::newRow("part of a longer name")
        << QByteArray("xhttp://h/i.png") << QByteArray("xhttp://h/i.png");
}

void ArchiveReaderTest::rewritesReferencesIntoArchive()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, rewritten);
    const auto read = readOrFail(related(
        "", {htmlPart("Content-Location: http://h/page.html\n"),
             "Content-Type: image/png\nContent-Location: http://h/i.png\n\nPNG\n",
             "Content-Type: image/png\nContent-Location: file:///C:/Course/pics/i.png\n\nPNG\n",
             htmlPart("Content-ID: <f@h>\nContent-Location: http://h/f.html\n"),
             "Content-Type: text/css\nContent-Location: http://localhost:(port)/data/base.css\n\n"
             "p{}\n"}));
    if (!read)
        return;
    QCOMPARE(ArchiveReferenceRewriter::rewrite(text, *read, "zeran-archive://a1"), rewritten);
}

void ArchiveReaderTest::namesProblem_data()
{
    addHostileArchiveRows();
    QTest::newRow("folder") << archives << int(ArchiveProblem::Unreadable);
    QTest::newRow("missing file") << archives + QStringLiteral("missing.mht")
                                  << int(ArchiveProblem::Unreadable);
}

void ArchiveReaderTest::namesProblem()
{
    QFETCH(QString, file);
    QFETCH(int, problem);
    const ArchiveReadResult result = ArchiveReader::readFile(file);
    QVERIFY(!result.archive);
    QCOMPARE(int(result.problem), problem);
}

void ArchiveReaderTest::refusesTooLargeFileUnread()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("large.mht")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(200LL * 1024 * 1024)); // sparse: no disk space, no memory
    file.close();
    QCOMPARE(int(ArchiveReader::readFile(file.fileName()).problem), int(ArchiveProblem::TooLarge));
}

void ArchiveReaderTest::countsPartLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qsizetype>("copies");
    QTest::addColumn<bool>("refused");
    const qsizetype most = ArchiveReader::maximumPartLines;
    QTest::newRow("as many as allowed") << QByteArray("--x\n") << most << false;
    QTest::newRow("one more") << QByteArray("--x\n") << most + 1 << true;
    QTest::newRow("CRLF lines") << QByteArray("--x\r\n") << most + 1 << true;
    QTest::newRow("long dash lines count once") << QByteArray("-----\n") << most << false;
    QTest::newRow("a dash before the line end") << QByteArray("-\n--\n") << most + 1 << true;
    QTest::newRow("dashes inside lines") << QByteArray("a--b-c -- d-\n") << 4 * most << false;
}

void ArchiveReaderTest::countsPartLines()
{
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, copies);
    QFETCH(bool, refused);
    const ArchiveReadResult result =
        ArchiveReader::read("Content-Type: text/html\n\n" + line.repeated(copies));
    QCOMPARE(result.problem == ArchiveProblem::TooManyParts, refused);
    QCOMPARE(bool(result.archive), !refused);
}

void ArchiveReaderTest::countsPartLinesAcrossChunks_data()
{
    // A part line whose "\n--" lies before, across or after the end of the first chunk read,
    // followed by as many more as make it the one too many, or the last one allowed.
    QTest::addColumn<qsizetype>("beforeSeam");
    QTest::addColumn<qsizetype>("more");
    QTest::addColumn<bool>("refused");
    const qsizetype most = ArchiveReader::maximumPartLines;
    for (const qsizetype beforeSeam : {0, 1, 2, 3}) {
        const QByteArray row = QByteArray::number(beforeSeam) + " bytes before the seam";
        QTest::newRow(row + ", one too many") << beforeSeam << most << true;
        QTest::newRow(row + ", as many as allowed") << beforeSeam << most - 1 << false;
    }
}

void ArchiveReaderTest::countsPartLinesAcrossChunks()
{
    QFETCH(qsizetype, beforeSeam);
    QFETCH(qsizetype, more);
    QFETCH(bool, refused);
    const QByteArray header = "Content-Type: text/html\n\n";
    const qsizetype filler = qsizetype(ArchiveSource::chunkSize) - beforeSeam - header.size();
    const ArchiveReadResult result = ArchiveReader::read(
        header + QByteArray(filler, 'a') + "\n--x\n" + QByteArray("--x\n").repeated(more));
    QCOMPARE(result.problem == ArchiveProblem::TooManyParts, refused);
    QCOMPARE(bool(result.archive), !refused);
}

void ArchiveReaderTest::servesWhatIsLeftOfChangedFile_data()
{
    // The file as it is after the archive was opened: the first percent of it, then a tail.
    QTest::addColumn<int>("keptPercent");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("emptied") << 0 << QByteArray();
    QTest::newRow("halved") << 50 << QByteArray();
    QTest::newRow("cut in its last part") << 95 << QByteArray();
    QTest::newRow("overwritten") << 0 << QByteArray("\n--B\n=ZZ").repeated(5000);
    QTest::newRow("grown") << 100 << QByteArray("--B\n").repeated(30000);
}

void ArchiveReaderTest::servesWhatIsLeftOfChangedFile()
{
    QFETCH(int, keptPercent);
    QFETCH(QByteArray, tail);
    const QByteArray original =
        related("", {htmlPart("Content-Location: http://h/a.html\nContent-Transfer-Encoding: "
                              "quoted-printable\n",
                              QByteArray("<p>=CF=F0=E8=E2=E5=F2</p>\n").repeated(100)),
                     "Content-Type: image/png\nContent-Transfer-Encoding: base64\n"
                     "Content-Location: http://h/i.png\n\n" +
                         QByteArray(3000, '\x89').toBase64() + "\n",
                     "Content-Type: text/css\nContent-Location: http://h/s.css\n\n" +
                         QByteArray("b{}\n").repeated(500)});
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("changing.mht")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
    file.close();
    const ArchiveReadResult result = ArchiveReader::readFile(file.fileName());
    QVERIFY(result.archive);
    QCOMPARE(result.archive->parts().size(), 3);

    const QByteArray now = original.left(original.size() * keptPercent / 100) + tail;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(now), now.size());
    file.close();
    for (const ArchivePart &part : result.archive->parts()) {
        QCOMPARE(part.content(), now.mid(part.contentStart, part.contentLength));
        QVERIFY(part.body().size() <= part.contentLength);
    }
}

void ArchiveReaderTest::readsEveryArchive_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("test data") << archives;
    QTest::newRow("sample tickets") << QStringLiteral(ZERAN_SOURCE_DIR "/course/bilet");
    QTest::newRow("sample tests") << QStringLiteral(ZERAN_SOURCE_DIR "/course/Test");
    QTest::newRow("real tools' corpus") << QStringLiteral(ZERAN_TEST_DATA "/mhtml-corpus");
}

void ArchiveReaderTest::readsEveryArchive()
{
    // Also what the sanitizers run over: every part of every archive of the corpora, decoded and
    // rewritten as it is served.
    QFETCH(QString, folder);
    const QDir dir(folder);
    const QStringList names = dir.entryList({"*.mht", "*.mhtml"}, QDir::Files);
    QVERIFY2(!names.isEmpty(), qPrintable(folder));
    for (const QString &name : names) {
        const ArchiveReadResult result = ArchiveReader::readFile(dir.filePath(name));
        if (result.archive) {
            for (const ArchivePart &part : result.archive->parts()) {
                const QByteArray body = part.body();
                if (ArchiveReferenceRewriter::appliesTo(part.mimeType))
                    ArchiveReferenceRewriter::rewrite(body, *result.archive, "zeran-archive://a1");
            }
        } else {
            QVERIFY2(name.contains(QLatin1String("malformed")) ||
                         name.contains(QLatin1String("invalid")) ||
                         name.startsWith(QLatin1String("ie8_")),
                     qPrintable(name));
        }
    }
}

QTEST_GUILESS_MAIN(ArchiveReaderTest)
#include "ArchiveReaderTest.moc"
