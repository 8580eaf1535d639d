#include "support/TestArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QStringList>

QByteArray TestArchive::quotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    int column = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const QByteArray piece =
            (byte >= 33 && byte <= 126 && byte != '=') || byte == ' '
                ? QByteArray(1, c)
                : '=' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

QByteArray TestArchive::ofFolder(const QString &folder, const QString &page)
{
    const QByteArray boundary = "----=_NextPart_000_0000_01C8A1B2.3C4D5E60";
    QByteArray archive = "From: <Saved by Windows Internet Explorer 7>\r\nMIME-Version: 1.0\r\n"
                         "Content-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n"
                         "\tboundary=\"" +
                         boundary + "\"\r\n\r\nThis is a multi-part message in MIME format.\r\n";
    QStringList files{page};
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(it.next());
        if (name != page)
            files << name;
    }
    const QMimeDatabase types;
    for (const QString &name : files) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray type =
            types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
        const bool text = type.startsWith("text/") || type.endsWith("xml") ||
                          type.endsWith("javascript") || name.endsWith(QLatin1String(".htc"));
        archive += "\r\n--" + boundary + "\r\nContent-Type: " + type +
                   "\r\nContent-Transfer-Encoding: " + (text ? "quoted-printable" : "base64") +
                   "\r\nContent-Location: file:///C:/Kurs/lek/" + name.toUtf8() + "\r\n\r\n" +
                   (text ? quotedPrintable(file.readAll()) : file.readAll().toBase64()) + "\r\n";
    }
    return archive + "\r\n--" + boundary + "--\r\n";
}
