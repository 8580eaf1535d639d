#include "navigation/pane/compat/PageEncoding.h"

#include "navigation/pane/compat/TextScan.h"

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

bool isCharsetCharacter(QChar c)
{
    return TextScan::isWordCharacter(c) || c == QLatin1Char('-') || c == QLatin1Char(':') ||
           c == QLatin1Char('.');
}

// The name that "charset", "=" and perhaps a quote, each after white space, give when they lie
// at at; empty when they do not.
QStringView charsetNameAt(QStringView head, qsizetype at)
{
    if (!TextScan::hasAt(head, at, QLatin1String("charset")))
        return {};
    const qsizetype equals = TextScan::skipSpace(head, at + 7);
    if (!TextScan::hasAt(head, equals, QLatin1String("=")))
        return {};
    qsizetype name = TextScan::skipSpace(head, equals + 1);
    if (TextScan::hasAt(head, name, QLatin1String("\"")) ||
        TextScan::hasAt(head, name, QLatin1String("'")))
        name = TextScan::skipSpace(head, name + 1);
    qsizetype end = name;
    while (end < head.size() && isCharsetCharacter(head.at(end)))
        ++end;
    return head.sliced(name, end - name);
}

// The charset of the first "<meta" tag that names one; a tag naming several gives its last.
QByteArray metaCharset(QStringView head)
{
    for (qsizetype at = 0; (at = TextScan::find(head, QLatin1String("<meta"), at)) >= 0;) {
        if (at + 5 == head.size() || !TextScan::isSpace(head.at(at + 5))) {
            ++at;
            continue;
        }
        qsizetype tagEnd = head.indexOf(QLatin1Char('>'), at + 6);
        if (tagEnd < 0)
            tagEnd = head.size();
        QStringView charset;
        const QStringView tag = head.first(tagEnd);
        for (qsizetype word = at + 6;
             (word = TextScan::find(tag, QLatin1String("charset"), word)) >= 0; ++word) {
            const QStringView name = charsetNameAt(head, word);
            if (!name.isEmpty())
                charset = name;
        }
        if (!charset.isEmpty())
            return charset.toLatin1();
        // A "<meta" further inside this tag ends at the same ">" and names nothing either.
        at = tagEnd + 1;
    }
    return {};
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
    return metaCharset(QString::fromLatin1(html.left(headBytes)));
}
