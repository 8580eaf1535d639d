#include "navigation/DocumentPath.h"
#include "navigation/CourseLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class DocumentPathTest : public QObject
{
    Q_OBJECT

private slots:
    void joinKeepsTheFolderAsItIs_data();
    void joinKeepsTheFolderAsItIs();
    void letterCaseFallback_data();
    void letterCaseFallback();
};

void DocumentPathTest::joinKeepsTheFolderAsItIs_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/course/";
    QTest::newRow("blank") << "/home/student/My Course/";
    QTest::newRow("cyrillic") << "/home/студент/Зеранистика/";
    QTest::newRow("hash") << "/home/student/course #2/";
    QTest::newRow("percent") << "/home/student/100% ready/";
    QTest::newRow("escaped-looking") << "/home/student/a%20b/";
}

// The path is the folder followed by the document, and its file URL names the same file: a '#'
// or '%' in the folder must not cut the path short or be decoded.
void DocumentPathTest::joinKeepsTheFolderAsItIs()
{
    QFETCH(QString, folder);
    const QString path = DocumentPath::join(folder, CourseLibrary::lesson(2));
    QCOMPARE(path, folder + "lek/3.htm");
    const QUrl url = QUrl::fromLocalFile(path);
    QVERIFY(url.isValid());
    QCOMPARE(url.fragment(), QString());
    QCOMPARE(url.toLocalFile(), path);
    QCOMPARE(QUrl(url.toString(QUrl::FullyEncoded)).toLocalFile(), path);
}

void DocumentPathTest::letterCaseFallback_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as listed") << QStringList{"Test/test.mht"} << "Test\\test.mht"
                               << "Test/test.mht";
    QTest::newRow("lower-case folder") << QStringList{"test/test.mht"} << "Test\\test.mht"
                                       << "test/test.mht";
    QTest::newRow("upper-case folder and file") << QStringList{"LEK/3.HTM"} << "lek\\3.htm"
                                                << "LEK/3.HTM";
    QTest::newRow("listed case wins") << QStringList{"lek/3.htm", "LEK/3.htm"} << "lek\\3.htm"
                                      << "lek/3.htm";
    QTest::newRow("missing keeps the listed name") << QStringList{"lab/1.htm"} << "lek\\3.htm"
                                                   << "lek/3.htm";
    // Unpacked from a Windows zip by a tool that kept its backslashes.
    QTest::newRow("backslash in the name") << QStringList{"LEK\\3.HTM"} << "lek\\3.htm"
                                           << "LEK\\3.HTM";
    QTest::newRow("backslashes a folder deep")
        << QStringList{"LEK\\IMG\\RIS.PNG"} << "lek\\img\\ris.png"
        << "LEK\\IMG\\RIS.PNG";
    QTest::newRow("folder wins over the backslash name")
        << QStringList{"lek/3.htm", "lek\\3.htm"} << "lek\\3.htm"
        << "lek/3.htm";
    QTest::newRow("backslash name below a real folder")
        << QStringList{"lek/img\\ris.png"} << "LEK\\IMG\\RIS.PNG"
        << "lek/img\\ris.png";
}

void DocumentPathTest::letterCaseFallback()
{
    QFETCH(QStringList, files);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QTemporaryDir course;
    QVERIFY(course.isValid());
    for (const QString &file : files) {
        if (file.contains('/'))
            QVERIFY(QDir(course.path()).mkpath(file.section('/', 0, 0)));
        QFile document(course.filePath(file));
        QVERIFY(document.open(QIODevice::WriteOnly));
    }
    const QString folder = course.path() + '/';
    QCOMPARE(DocumentPath::join(folder, relative), folder + expected);
}

QTEST_GUILESS_MAIN(DocumentPathTest)
#include "DocumentPathTest.moc"
