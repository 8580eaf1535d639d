// An archive's part read as the engine reads it, in pieces and from anywhere: every encoding of
// every size gives the part's bytes, whole and from any position, and the device reports the
// part's decoded size, so that a range of it can be asked for.
#include "navigation/pane/archive/ArchivePartDevice.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/archive/PartDecoding.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Bytes that no encoding passes through unchanged: every byte value, in an order of its own.
QByteArray binary(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QByteArray base64Lines(const QByteArray &bytes, qsizetype lineLength, const QByteArray &newline)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += lineLength)
        lines += encoded.mid(at, lineLength) + newline;
    return lines;
}

// Quoted-printable as Word wrote it: lines of 76 with soft breaks, every byte beyond ASCII and
// every "=" escaped.
QByteArray quotedPrintable(const QByteArray &bytes)
{
    QByteArray text;
    qsizetype line = 0;
    for (const char c : bytes) {
        const auto byte = uchar(c);
        const QByteArray piece =
            byte >= 33 && byte <= 126 && byte != '='
                ? QByteArray(1, c)
                : "=" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        if (line + piece.size() > 75) {
            text += "=\r\n";
            line = 0;
        }
        text += piece;
        line += piece.size();
    }
    return text;
}

std::shared_ptr<const MhtmlArchive> archiveOf(const QByteArray &encoding, const QByteArray &content)
{
    const QByteArray text =
        "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
        "Content-Type: text/html\r\nContent-Location: http://h/page.htm\r\n\r\n<p>x</p>\r\n"
        "--B\r\nContent-Type: application/octet-stream\r\nContent-Location: http://h/part.bin\r\n"
        "Content-Transfer-Encoding: " +
        encoding + "\r\n\r\n" + content + "\r\n--B--\r\n";
    return ArchiveReader::read(text).archive;
}

const ArchivePart *partOf(const MhtmlArchive &archive)
{
    return archive.partAt(QStringLiteral("/http/h/part.bin"));
}

} // namespace

class ArchivePartDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void readsThePartFromAnywhere_data();
    void readsThePartFromAnywhere();
};

void ArchivePartDeviceTest::readsThePartFromAnywhere_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("bytes");
    const qsizetype chunk = PartDecoding::defaultChunkSize;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), chunk * 3 / 4 - 1, chunk * 3 / 4,
                                 chunk, 3 * chunk + 7, qsizetype(3 << 20)}) {
        const QByteArray bytes = binary(size, quint32(size));
        const QByteArray label = QByteArray::number(size) + " bytes";
        QTest::newRow(("base64 in lines of 76, " + label).constData())
            << QByteArray("base64") << base64Lines(bytes, 76, "\r\n") << bytes;
        QTest::newRow(("base64 in one line, " + label).constData())
            << QByteArray("base64") << bytes.toBase64() << bytes;
        QTest::newRow(("quoted-printable, " + label).constData())
            << QByteArray("quoted-printable") << quotedPrintable(bytes) << bytes;
    }
    const QByteArray stored =
        binary(3 * PartDecoding::defaultChunkSize + 5, 7).replace("\r\n--B", "");
    QTest::newRow("stored as it is") << QByteArray("binary") << stored << stored;
    // Groups of four cut by odd whitespace and stray characters, as careless tools wrote them.
    const QByteArray text = binary(600 * 1024, 11);
    QByteArray ragged = text.toBase64();
    for (qsizetype at = ragged.size() - 5; at > 0; at -= 977)
        ragged.insert(at, at % 2 ? " \t\r\n" : "\n!");
    QTest::newRow("base64 with stray characters") << QByteArray("base64") << ragged << text;
    // Padding ends the part for the decoder, whatever follows it.
    const QByteArray padded = binary(600 * 1024 + 1, 13);
    QTest::newRow("base64 with more after its padding")
        << QByteArray("base64") << base64Lines(padded, 76, "\r\n") + "QUJD\r\n" + padded.toBase64()
        << padded;
    QTest::newRow("uuencoded") << QByteArray("x-uuencode") << QByteArray("#86)C\n`\n")
                               << QByteArray("abc");
}

void ArchivePartDeviceTest::readsThePartFromAnywhere()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, bytes);
    const std::shared_ptr<const MhtmlArchive> archive = archiveOf(encoding, content);
    QVERIFY(archive);
    const ArchivePart *part = partOf(*archive);
    QVERIFY(part);
    QCOMPARE(part->body(), bytes);

    ArchivePartDevice device(PartDecoding::of(*part));
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QCOMPARE(device.size(), qint64(bytes.size()));
    // Whole, in the pieces the engine asks for.
    QByteArray read;
    while (!device.atEnd()) {
        const QByteArray piece = device.read(64 * 1024 - 3);
        QVERIFY(!piece.isEmpty());
        read += piece;
    }
    QCOMPARE(read, bytes);
    // From anywhere, as a range request asks.
    QRandomGenerator random(quint32(bytes.size()));
    for (int look = 0; look < 20 && !bytes.isEmpty(); ++look) {
        const qint64 at = random.bounded(qint64(bytes.size()));
        const qint64 length = random.bounded(qint64(300 * 1024));
        QVERIFY(device.seek(at));
        QCOMPARE(device.read(length), bytes.mid(at, length));
    }
}

QTEST_APPLESS_MAIN(ArchivePartDeviceTest)
#include "ArchivePartDeviceTest.moc"
