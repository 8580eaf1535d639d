// Which written locations name the same part: file locations compare as Windows compares file
// names, web locations as URLs.
#include "navigation/pane/archive/ArchiveLocation.h"

#include <QTest>

namespace {

QString keyOfLocation(const QString &location, const QString &base = QString())
{
    return ArchiveLocation::keyOf(
        ArchiveLocation::pathOf(ArchiveLocation::resolve(location, base)));
}

} // namespace

class ArchiveLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void namesSamePart_data();
    void namesSamePart();
    void namesOtherPart_data();
    void namesOtherPart();
    void resolvesAgainstBase_data();
    void resolvesAgainstBase();
    void ignoresLocationsWithoutPlace();
    void readsBackTheLocation_data();
    void readsBackTheLocation();
};

void ArchiveLocationTest::namesSamePart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("letter case") << "file:///C:/Course/Bil.HTM"
                                 << "file:///c:/course/bil.htm";
    QTest::newRow("backslashes") << "file:///C:\\Course\\bil.htm"
                                 << "file:///C:/Course/bil.htm";
    QTest::newRow("bare Windows path") << "C:\\Course\\bil.htm"
                                       << "file:///C:/Course/bil.htm";
    QTest::newRow("drive as host") << "file://C:/Course/bil.htm"
                                   << "file:///C:/Course/bil.htm";
    QTest::newRow("localhost") << "file://localhost/C:/a.png"
                               << "file:///C:/a.png";
    QTest::newRow("encoded blank") << "file:///C:/My%20Course/a.png"
                                   << "file:///C:/My Course/a.png";
    QTest::newRow("Cyrillic, UTF-8 escapes") << "file:///C:/%D0%9A%D1%83%D1%80%D1%81/a.png"
                                             << "file:///C:/Курс/a.png";
    QTest::newRow("Cyrillic, Windows code page escapes") << "file:///C:/%CA%F3%F0%F1/a.png"
                                                         << "file:///C:/Курс/a.png";
    QTest::newRow("Cyrillic letter case") << "file:///C:/КУРС/a.png"
                                          << "file:///C:/курс/a.png";
    QTest::newRow("host letter case") << "http://LocalHost/a.png"
                                      << "http://localhost/a.png";
    QTest::newRow("escaped web path") << "http://h/a%20b.png"
                                      << "http://h/a b.png";
    QTest::newRow("cid escapes") << "cid:part1%40example"
                                 << "cid:part1@example";
    QTest::newRow("no URL, same text") << "http://localhost:(port)/data/base.css"
                                       << "http://localhost:(port)/data/base.css";
    QTest::newRow("fragment") << "http://h/page.html#top"
                              << "http://h/page.html";
}

void ArchiveLocationTest::namesSamePart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(keyOfLocation(first), keyOfLocation(second));
}

void ArchiveLocationTest::namesOtherPart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("web path letter case") << "http://h/A.png"
                                          << "http://h/a.png";
    QTest::newRow("scheme") << "http://h/a.png"
                            << "https://h/a.png";
    QTest::newRow("query") << "http://h/a.css?v=1"
                           << "http://h/a.css?v=2";
    QTest::newRow("file host") << "file://server/share/a.png"
                               << "file:///share/a.png";
    QTest::newRow("no URL, other letter case") << "http://localhost:(port)/data/base.css"
                                               << "http://LOCALHOST:(port)/data/base.css";
    QTest::newRow("no URL and a URL") << "http://localhost:(port)/data/base.css"
                                      << "http://localhost/data/base.css";
    QTest::newRow("folder") << "file:///C:/a/x.png"
                            << "file:///C:/b/x.png";
}

void ArchiveLocationTest::namesOtherPart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(keyOfLocation(first) != keyOfLocation(second));
}

void ArchiveLocationTest::resolvesAgainstBase_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("absolute");
    QTest::newRow("web folder") << "img/a.png"
                                << "http://h/dir/page.html"
                                << "http://h/dir/img/a.png";
    QTest::newRow("parent folder") << "../a.png"
                                   << "http://h/dir/sub/"
                                   << "http://h/dir/a.png";
    QTest::newRow("Windows base") << "bil_files/image001.png"
                                  << "file:///C:\\Course\\bil.htm"
                                  << "file:///C:/Course/bil_files/image001.png";
    QTest::newRow("absolute stays") << "http://other/a.png"
                                    << "http://h/"
                                    << "http://other/a.png";
    QTest::newRow("base that is no URL") << "img/a.png"
                                         << "http://localhost:(port)/data/page.html"
                                         << "http://localhost:(port)/data/img/a.png";
    QTest::newRow("no base") << "a.png"
                             << ""
                             << "a.png";
}

void ArchiveLocationTest::resolvesAgainstBase()
{
    QFETCH(QString, location);
    QFETCH(QString, base);
    QFETCH(QString, absolute);
    QCOMPARE(keyOfLocation(location, base), keyOfLocation(absolute));
}

void ArchiveLocationTest::ignoresLocationsWithoutPlace()
{
    QVERIFY(ArchiveLocation::pathOf(QStringLiteral("data:image/png;base64,AAAA")).isEmpty());
    QVERIFY(ArchiveLocation::pathOf(QStringLiteral("about:blank")).isEmpty());
    QVERIFY(ArchiveLocation::pathOfContentId(QStringLiteral("<>")).isEmpty());
}

void ArchiveLocationTest::readsBackTheLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("web page") << "http://h/dir/quiz.html"
                              << "http://h/dir/quiz.html";
    QTest::newRow("port and query") << "http://h:8080/a.css?v=1"
                                    << "http://h:8080/a.css?v=1";
    QTest::newRow("Windows file") << "C:\\Курс\\Тест 1.htm"
                                  << "file:///C:/Курс/Тест 1.htm";
    QTest::newRow("shared folder") << "file://server/share/a.htm"
                                   << "file://server/share/a.htm";
    QTest::newRow("content id") << "cid:part1@example"
                                << "cid:part1@example";
    QTest::newRow("relative") << "img/ris.png"
                              << "img/ris.png";
    QTest::newRow("no URL") << "http://localhost:(port)/data/base.css"
                            << "http://localhost:(port)/data/base.css";
}

// The part an author is told about is the part the archive names.
void ArchiveLocationTest::readsBackTheLocation()
{
    QFETCH(QString, location);
    QFETCH(QString, readBack);
    QCOMPARE(ArchiveLocation::locationOf(
                 ArchiveLocation::pathOf(ArchiveLocation::resolve(location, QString()))),
             readBack);
}

QTEST_APPLESS_MAIN(ArchiveLocationTest)
#include "ArchiveLocationTest.moc"
