#include "navigation/pane/archive/ArchiveLocation.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace {

const QString rawFolder = QStringLiteral("/raw/");

bool isAbsolute(const QString &location)
{
    // One letter before the colon is a drive, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return scheme.match(location).hasMatch();
}

bool startsWithDrive(const QString &text)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z][:|](/|$)"));
    return drive.match(text).hasMatch();
}

// "file:" locations as Windows tools wrote them: backslashes, "file://C:/...", "file:/C:/...",
// "file://localhost/C:/...".
QString fileUrlForm(const QString &afterScheme)
{
    QString rest = afterScheme;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    qsizetype slashes = 0;
    while (slashes < rest.size() && rest.at(slashes) == QLatin1Char('/'))
        ++slashes;
    rest.remove(0, slashes);
    if (rest.startsWith(QLatin1String("localhost/"), Qt::CaseInsensitive)) {
        rest.remove(0, 10);
        slashes = 3;
    }
    if (startsWithDrive(rest)) {
        rest[1] = QLatin1Char(':');
        return QLatin1String("file:///") + rest;
    }
    if (slashes == 2)
        return QLatin1String("file://") + rest;
    return QLatin1String("file:///") + rest;
}

QString windowsForm(const QString &location)
{
    if (startsWithDrive(QString(location).replace(QLatin1Char('\\'), QLatin1Char('/'))))
        return fileUrlForm(location);
    if (location.startsWith(QLatin1String("\\\\")))
        return fileUrlForm(location);
    if (location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return fileUrlForm(location.mid(5));
    return location;
}

QString withoutFragment(const QString &location)
{
    const qsizetype hash = location.indexOf(QLatin1Char('#'));
    return hash < 0 ? location : location.left(hash);
}

QString resolveRelative(const QString &base, const QString &location)
{
    // Names no URL holds (two relative ones, or a base that parses as no URL): resolve them as
    // folders of text inside a stand-in folder and drop it again.
    static const QString standIn = QStringLiteral("http://relative.invalid/");
    const QUrl resolved = QUrl(standIn + base).resolved(QUrl(location));
    return resolved.toString().mid(standIn.size());
}

QString caseFoldedFileKey(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    text.replace(repeatedSlashes, QStringLiteral("/"));
    return text.toCaseFolded();
}

// A location a careless tool wrote that parses as no URL ("http://localhost:(port)/a.css") keeps
// its exact text, slashes standing as folders, so that a reference written the same way, or
// relative to a part placed so, still finds it.
QString pathOfUnparsed(const QString &location)
{
    return rawFolder + QString::fromLatin1(QUrl::toPercentEncoding(location, "/"));
}

QString lowerCaseHostKey(const QString &text)
{
    // "/scheme/host/rest": only the host is case-insensitive.
    const qsizetype hostStart = text.indexOf(QLatin1Char('/'), 1);
    if (hostStart < 0)
        return text;
    qsizetype hostEnd = text.indexOf(QLatin1Char('/'), hostStart + 1);
    if (hostEnd < 0)
        hostEnd = text.size();
    return text.left(hostStart) + text.mid(hostStart, hostEnd - hostStart).toLower() +
           text.mid(hostEnd);
}

} // namespace

QString ArchiveLocation::resolve(const QString &location, const QString &base)
{
    const QString own = windowsForm(location.trimmed());
    if (own.isEmpty() || isAbsolute(own) || base.isEmpty())
        return own;
    const QString baseForm = windowsForm(base.trimmed());
    if (!isAbsolute(baseForm) || !QUrl(baseForm).isValid())
        return resolveRelative(baseForm, own);
    return QUrl(baseForm).resolved(QUrl(own)).toString();
}

QString ArchiveLocation::pathOf(const QString &location)
{
    const QString bare = withoutFragment(location);
    if (bare.isEmpty())
        return {};
    if (bare.startsWith(QLatin1String("cid:"), Qt::CaseInsensitive))
        return pathOfContentId(bare.mid(4));
    if (!isAbsolute(bare)) {
        QString relative = bare;
        while (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1String("./")))
            relative.remove(0, relative.startsWith(QLatin1Char('/')) ? 1 : 2);
        return QLatin1String("/rel/") + relative;
    }
    const QUrl url(bare, QUrl::TolerantMode);
    if (!url.isValid())
        return pathOfUnparsed(bare);
    const QString scheme = url.scheme().toLower();
    const QString query =
        url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString();
    if (scheme == QLatin1String("file")) {
        const QString host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
        return QLatin1String("/file/") + host + url.path(QUrl::FullyEncoded) + query;
    }
    if (url.host().isEmpty())
        return {};
    const QString port =
        url.port() < 0 ? QString() : QLatin1Char(':') + QString::number(url.port());
    const QString path = url.path(QUrl::FullyEncoded);
    return QLatin1Char('/') + scheme + QLatin1Char('/') + url.host() + port +
           (path.isEmpty() ? QStringLiteral("/") : path) + query;
}

QString ArchiveLocation::locationOf(const QString &pathAndQuery)
{
    const QString text = textOf(QByteArray::fromPercentEncoding(pathAndQuery.toUtf8()));
    if (text.startsWith(rawFolder))
        return text.mid(rawFolder.size());
    const QString scheme = text.section(QLatin1Char('/'), 1, 1);
    const QString rest = text.section(QLatin1Char('/'), 2);
    if (scheme == QLatin1String("rel"))
        return rest;
    if (scheme == QLatin1String("cid"))
        return QLatin1String("cid:") + rest;
    if (scheme == QLatin1String("file") && rest.startsWith(QLatin1String("localhost/")))
        return QLatin1String("file:///") + rest.mid(10);
    return scheme + QLatin1String("://") + rest;
}

QString ArchiveLocation::pathOfContentId(const QString &contentId)
{
    QString id = contentId.trimmed();
    if (id.startsWith(QLatin1Char('<')) && id.endsWith(QLatin1Char('>')))
        id = id.mid(1, id.size() - 2).trimmed();
    if (id.isEmpty())
        return {};
    const QByteArray decoded = QByteArray::fromPercentEncoding(id.toUtf8());
    return QLatin1String("/cid/") + QString::fromLatin1(QUrl::toPercentEncoding(textOf(decoded)));
}

QString ArchiveLocation::keyOf(const QString &pathAndQuery)
{
    const QString text = textOf(QByteArray::fromPercentEncoding(pathAndQuery.toUtf8()));
    if (text.startsWith(rawFolder))
        return text;
    if (text.startsWith(QLatin1String("/file/")) || text.startsWith(QLatin1String("/rel/")) ||
        text.startsWith(QLatin1String("/cid/")))
        return caseFoldedFileKey(text);
    return lowerCaseHostKey(text);
}

QByteArray ArchiveLocation::urlOf(const QByteArray &origin, const QString &path)
{
    // Tolerant parsing keeps the escapes a path already has and encodes what is left.
    return QUrl(QString::fromLatin1(origin) + path, QUrl::TolerantMode).toEncoded();
}

QString ArchiveLocation::textOf(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder cyrillic("windows-1251");
    if (cyrillic.isValid())
        return cyrillic(bytes);
    return QString::fromLatin1(bytes);
}
