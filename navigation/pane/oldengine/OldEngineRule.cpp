#include "navigation/pane/oldengine/OldEngineRule.h"

#include <QRegularExpression>

bool OldEngineRule::isOldEngine(const QByteArray &html)
{
    const QByteArray head = html.left(headBytes);
    switch (compatibilityRequest(head)) {
    case Request::OldMode:
        return true;
    case Request::Newest:
        return false;
    case Request::None:
        break;
    }
    return !hasHtml5Doctype(head);
}

bool OldEngineRule::hasHtml5Doctype(const QByteArray &head)
{
    // Only comments, white space and a byte order mark may come before the doctype.
    static const QRegularExpression doctype(
        QStringLiteral("^(?:\\x{EF}\\x{BB}\\x{BF})?(?:\\s|<!--.*?-->)*<!DOCTYPE\\s+html\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return doctype.match(QString::fromLatin1(head)).hasMatch();
}

OldEngineRule::Request OldEngineRule::compatibilityRequest(const QByteArray &head)
{
    static const QRegularExpression meta(QStringLiteral("<meta\\s[^>]*X-UA-Compatible[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression content(QStringLiteral("content\\s*=\\s*[\"']?([^\"'>]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oldMode(QStringLiteral("IE\\s*=\\s*(?:Emulate)?IE[5-9]\\b|"
                                                           "IE\\s*=\\s*[5-9]\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch tag = meta.match(QString::fromLatin1(head));
    if (!tag.hasMatch())
        return Request::None;
    const QString value = content.match(tag.captured(0)).captured(1);
    if (oldMode.match(value).hasMatch())
        return Request::OldMode;
    if (value.contains(QLatin1String("edge"), Qt::CaseInsensitive))
        return Request::Newest;
    return Request::None;
}
