#include "navigation/pane/oldengine/PageEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A meta further down than this lies in no page's head.
constexpr qsizetype headBytes = 8192;

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QByteArray PageEncoding::of(const QByteArray &html)
{
    const QByteArray charset = declared(html);
    if (!charset.isEmpty())
        return charset;
    if (isUtf8(html))
        return QByteArrayLiteral("utf-8");
    return QByteArrayLiteral("windows-1251");
}

QByteArray PageEncoding::declared(const QByteArray &html)
{
    if (html.startsWith("\xEF\xBB\xBF"))
        return QByteArrayLiteral("utf-8");
    if (html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF"))
        return QByteArrayLiteral("utf-16");
    static const QRegularExpression meta(
        QStringLiteral("<meta\\s[^>]*charset\\s*=\\s*[\"']?\\s*([-\\w:.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return meta.match(QString::fromLatin1(html.left(headBytes))).captured(1).toLatin1();
}
