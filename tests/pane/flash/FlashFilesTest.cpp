// What the program serves for Flash movies: the emulator's files by their names and by nothing
// else, the page a movie named as a document shows in, and the system's fonts renamed as movies
// name the fonts of Windows.
#include "navigation/pane/flash/DeviceFonts.h"
#include "navigation/pane/flash/FlashEmulator.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/flash/FontBytes.h"
#include "navigation/pane/flash/FontFamilyName.h"

#include <QDir>
#include <QHash>
#include <QTest>
#include <QtEndian>

namespace {

struct TableRecord
{
    quint32 checksum;
    QByteArray content;
};

quint32 checksumOf(QByteArray bytes)
{
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < bytes.size(); at += 4)
        sum += FontBytes::read32(bytes, at);
    return sum;
}

// The font's tables by their tags, as its table directory gives them.
QHash<QByteArray, TableRecord> tablesOf(const QByteArray &font)
{
    QHash<QByteArray, TableRecord> tables;
    for (quint16 index = 0; index < FontBytes::read16(font, 4); ++index) {
        const qsizetype record = 12 + index * 16;
        tables.insert(font.mid(record, 4), {FontBytes::read32(font, record + 4),
                                            font.mid(FontBytes::read32(font, record + 8),
                                                     FontBytes::read32(font, record + 12))});
    }
    return tables;
}

// The Windows Unicode names of a naming table, by their identifiers.
QHash<int, QString> namesOf(const QByteArray &table)
{
    QHash<int, QString> names;
    const quint16 count = FontBytes::read16(table, 2);
    const quint16 strings = FontBytes::read16(table, 4);
    for (quint16 index = 0; index < count; ++index) {
        const qsizetype record = 6 + index * 12;
        if (FontBytes::read16(table, record) != 3 || FontBytes::read16(table, record + 2) != 1)
            continue;
        const quint16 length = FontBytes::read16(table, record + 8);
        const quint16 offset = FontBytes::read16(table, record + 10);
        QString name;
        for (qsizetype at = strings + offset; at < strings + offset + length; at += 2)
            name += QChar(FontBytes::read16(table, at));
        names.insert(FontBytes::read16(table, record + 6), name);
    }
    return names;
}

} // namespace

class FlashFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void emulatorFilesAreServedByTheirNames();
    void otherNamesFindNothing_data();
    void otherNamesFindNothing();
    void moviePageNamesItsMovieSafely();
    void fontsGoByTheNamesMoviesGive_data();
    void fontsGoByTheNamesMoviesGive();
    void renamingLeavesTheRestOfTheFont();
    void renamingRefusesWhatIsNoFont_data();
    void renamingRefusesWhatIsNoFont();
};

void FlashFilesTest::emulatorFilesAreServedByTheirNames()
{
    QVERIFY(FlashEmulator::fileNamed(QStringLiteral("ruffle.js")));
    const QStringList names = QDir(QStringLiteral(":/ruffle")).entryList(QDir::Files);
    QVERIFY2(names.filter(QStringLiteral(".wasm")).size() == 2, qPrintable(names.join(u' ')));
    for (const QString &name : names) {
        const std::optional<FlashEmulator::File> file = FlashEmulator::fileNamed(name);
        QVERIFY2(file, qPrintable(name));
        QCOMPARE(file->contentType, name.endsWith(QLatin1String(".wasm"))
                                        ? QByteArray("application/wasm")
                                        : QByteArray("text/javascript; charset=utf-8"));
        QVERIFY(QFile(file->resource).size() > 0);
    }
}

void FlashFilesTest::otherNamesFindNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing") << "";
    QTest::newRow("a folder up") << "../compat/old-engine.js";
    QTest::newRow("a resource's own path") << ":/ruffle/ruffle.js";
    QTest::newRow("a file on disk") << "/etc/passwd";
    QTest::newRow("a hidden name") << ".ruffle.js";
    QTest::newRow("a name with a folder") << "package/ruffle.js";
    QTest::newRow("the emulator's folder itself") << ".";
    QTest::newRow("a file the package has and the program does not") << "ruffle.js.map";
}

void FlashFilesTest::otherNamesFindNothing()
{
    QFETCH(QString, name);
    QVERIFY(!FlashEmulator::fileNamed(name));
}

void FlashFilesTest::moviePageNamesItsMovieSafely()
{
    const QString name = QStringLiteral("урок 1 \"<b>&'#?.swf");
    const QByteArray page =
        FlashMovie::pageFor(name, QStringLiteral(ZERAN_PROGRAM_FOLDER "plug-ins.js"));
    QVERIFY2(page.contains("<embed src=\"%D1%83%D1%80%D0%BE%D0%BA%201%20%22%3Cb%3E&amp;'%23%3F"
                           ".swf\" type=\"application/x-shockwave-flash\" width=\"100%\" "
                           "height=\"100%\">"),
             page);
    QVERIFY2(
        page.contains(QStringLiteral("<title>урок 1 &quot;&lt;b&gt;&amp;'#?.swf</title>").toUtf8()),
        page);
    QVERIFY(page.contains("<script src=\"" ZERAN_PROGRAM_FOLDER "plug-ins.js\"></script>"));
    QVERIFY(FlashMovie::isMovie(QStringLiteral("/lek/Anim.SWF")));
    QVERIFY(!FlashMovie::isMovie(QStringLiteral("/lek/anim.swf.htm")));
}

void FlashFilesTest::fontsGoByTheNamesMoviesGive_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::newRow("Arial") << "arial.ttf"
                           << "Arial"
                           << "Regular";
    QTest::newRow("Arial, bold") << "arial-bold.ttf"
                                 << "Arial"
                                 << "Bold";
    QTest::newRow("Times New Roman") << "times.ttf"
                                     << "Times New Roman"
                                     << "Regular";
    QTest::newRow("Times New Roman, bold") << "times-bold.ttf"
                                           << "Times New Roman"
                                           << "Bold";
    QTest::newRow("Courier New") << "courier.ttf"
                                 << "Courier New"
                                 << "Regular";
    QTest::newRow("Courier New, bold") << "courier-bold.ttf"
                                       << "Courier New"
                                       << "Bold";
    QTest::newRow("a font it does not serve") << "verdana.ttf"
                                              << ""
                                              << "";
    QTest::newRow("a path") << "../arial.ttf"
                            << ""
                            << "";
    QTest::newRow("the system's own file name") << "LiberationSans-Regular.ttf"
                                                << ""
                                                << "";
}

void FlashFilesTest::fontsGoByTheNamesMoviesGive()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(QString, style);
    const QByteArray font = DeviceFonts::fontNamed(name);
    if (family.isEmpty()) {
        QVERIFY(font.isEmpty());
        return;
    }
    QVERIFY2(!font.isEmpty(), "the system's Liberation fonts are missing");
    const QHash<int, QString> names = namesOf(tablesOf(font).value("name").content);
    QCOMPARE(names.value(1), family);
    QCOMPARE(names.value(2), style);
    QCOMPARE(names.value(4), family);
    QVERIFY(!names.value(6).contains(u' '));
    // Its licence goes with it.
    QVERIFY2(names.value(13).contains(QStringLiteral("Open Font License")),
             qPrintable(names.value(13)));
    QVERIFY(!names.value(0).isEmpty());
    // The font's own cmap, outlines and metrics stay: it still has Cyrillic letters.
    QVERIFY(tablesOf(font).value("cmap").content.size() > 1000);
}

void FlashFilesTest::renamingLeavesTheRestOfTheFont()
{
    const QByteArray font = DeviceFonts::fontNamed(QStringLiteral("times.ttf"));
    QVERIFY(!font.isEmpty());
    const QByteArray again = FontFamilyName::renamed(font, QStringLiteral("Georgia"), true);
    const QHash<QByteArray, TableRecord> before = tablesOf(font);
    const QHash<QByteArray, TableRecord> after = tablesOf(again);
    QCOMPARE(after.keys().size(), before.keys().size());
    for (auto table = after.cbegin(); table != after.cend(); ++table) {
        QByteArray content = table->content;
        if (table.key() == "head")
            content.replace(8, 4, QByteArray(4, '\0'));
        QCOMPARE(table->checksum, checksumOf(content));
        if (table.key() != "name" && table.key() != "head")
            QVERIFY2(table->content == before.value(table.key()).content, table.key());
    }
    QCOMPARE(checksumOf(again), quint32(0xB1B0AFBA));
    QCOMPARE(namesOf(after.value("name").content).value(4), QStringLiteral("Georgia"));
    QCOMPARE(namesOf(after.value("name").content).value(6), QStringLiteral("Georgia-Bold"));
}

void FlashFilesTest::renamingRefusesWhatIsNoFont_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray font = DeviceFonts::fontNamed(QStringLiteral("arial.ttf"));
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("a collection of fonts") << QByteArray("ttcf\x00\x02\x00\x00", 8) + font;
    QTest::newRow("text") << QByteArray("<html>no font at all</html>");
    QTest::newRow("a directory cut short") << font.left(40);
    QByteArray beyond = font;
    qToBigEndian(quint32(font.size()), beyond.data() + 12 + 8);
    QTest::newRow("a table beyond the end") << beyond;
}

void FlashFilesTest::renamingRefusesWhatIsNoFont()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(FontFamilyName::renamed(bytes, QStringLiteral("Arial"), false).isEmpty());
}

QTEST_APPLESS_MAIN(FlashFilesTest)
#include "FlashFilesTest.moc"
