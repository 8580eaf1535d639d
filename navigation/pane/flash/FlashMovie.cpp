#include "navigation/pane/flash/FlashMovie.h"

#include <QFileInfo>
#include <QUrl>

bool FlashMovie::isMovie(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0;
}

bool FlashMovie::isMovieType(const QByteArray &mimeType)
{
    return mimeType == "application/x-shockwave-flash" ||
           mimeType == "application/vnd.adobe.flash.movie" ||
           mimeType == "application/futuresplash";
}

QByteArray FlashMovie::pageFor(const QString &fileName, const QString &scriptPath)
{
    // The movie is named relative to the page, which lies at the movie's own address.
    const QString movie =
        QString::fromLatin1(QUrl::toPercentEncoding(fileName, QByteArrayLiteral("!$&'()*+,;=")))
            .toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<title>%1</title><script src=\"%2\"></script>"
                          "<style>html,body{margin:0;width:100%;height:100%;overflow:hidden}"
                          "embed{display:block}</style></head>"
                          "<body><embed src=\"%3\" type=\"application/x-shockwave-flash\" "
                          "width=\"100%\" height=\"100%\"></body></html>")
        .arg(fileName.toHtmlEscaped(), scriptPath.toHtmlEscaped(), movie)
        .toUtf8();
}
