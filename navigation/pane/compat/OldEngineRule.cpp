#include "navigation/pane/compat/OldEngineRule.h"

#include "navigation/pane/compat/TextScan.h"

#include <QString>

namespace {

// Whether "<!DOCTYPE", white space, "html", perhaps white space, and ">" lie at at.
bool html5DoctypeAt(QStringView head, qsizetype at)
{
    if (!TextScan::hasAt(head, at, QLatin1String("<!DOCTYPE")))
        return false;
    const qsizetype name = TextScan::skipSpace(head, at + 9);
    if (name == at + 9 || !TextScan::hasAt(head, name, QLatin1String("html")))
        return false;
    return TextScan::hasAt(head, TextScan::skipSpace(head, name + 4), QLatin1String(">"));
}

// The first "<meta" tag (up to its ">") that mentions X-UA-Compatible; empty when there is none.
QStringView compatibilityMeta(QStringView head)
{
    for (qsizetype at = 0; (at = TextScan::find(head, QLatin1String("<meta"), at)) >= 0;) {
        if (at + 5 == head.size() || !TextScan::isSpace(head.at(at + 5))) {
            ++at;
            continue;
        }
        const qsizetype tagEnd = head.indexOf(QLatin1Char('>'), at + 6);
        if (tagEnd < 0)
            return {};
        const QStringView tag = head.sliced(at, tagEnd + 1 - at);
        if (TextScan::find(tag, QLatin1String("X-UA-Compatible"), 6) >= 0)
            return tag;
        // A "<meta" further inside this tag ends at the same ">" and mentions nothing either.
        at = tagEnd + 1;
    }
    return {};
}

// The value of the tag's first "content=" attribute, without its quotes.
QStringView contentOf(QStringView tag)
{
    for (qsizetype at = 0; (at = TextScan::find(tag, QLatin1String("content"), at)) >= 0; ++at) {
        const qsizetype equals = TextScan::skipSpace(tag, at + 7);
        if (!TextScan::hasAt(tag, equals, QLatin1String("=")))
            continue;
        qsizetype value = TextScan::skipSpace(tag, equals + 1);
        if (TextScan::hasAt(tag, value, QLatin1String("\"")) ||
            TextScan::hasAt(tag, value, QLatin1String("'")))
            ++value;
        qsizetype end = value;
        while (end < tag.size() && !QStringView(u"\"'>").contains(tag.at(end)))
            ++end;
        return tag.sliced(value, end - value);
    }
    return {};
}

// Whether a digit 5 to 9 that no further word character follows lies at at.
bool oldVersionAt(QStringView value, qsizetype at)
{
    return at < value.size() && value.at(at) >= QLatin1Char('5') &&
           value.at(at) <= QLatin1Char('9') &&
           (at + 1 == value.size() || !TextScan::isWordCharacter(value.at(at + 1)));
}

// Whether the value asks for IE 5 to 9: "IE=7", "IE=IE8" or "IE=EmulateIE9", white space
// allowed around "=".
bool asksForOldMode(QStringView value)
{
    for (qsizetype at = 0; (at = TextScan::find(value, QLatin1String("IE"), at)) >= 0; ++at) {
        const qsizetype equals = TextScan::skipSpace(value, at + 2);
        if (!TextScan::hasAt(value, equals, QLatin1String("=")))
            continue;
        qsizetype mode = TextScan::skipSpace(value, equals + 1);
        if (oldVersionAt(value, mode))
            return true;
        if (TextScan::hasAt(value, mode, QLatin1String("Emulate")))
            mode += 7;
        if (TextScan::hasAt(value, mode, QLatin1String("IE")) && oldVersionAt(value, mode + 2))
            return true;
    }
    return false;
}

} // namespace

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
    // Only comments, white space and a byte order mark may come before the doctype. A comment
    // ends at any "-->" after its start, so once one has opened, every "-->" after it may end
    // the run of comments.
    const QString text = QString::fromLatin1(head);
    const QStringView view(text);
    qsizetype at = TextScan::hasAt(view, 0, QLatin1String("\xEF\xBB\xBF")) ? 3 : 0;
    qsizetype firstComment = -1;
    bool reached = true;
    for (; at <= view.size(); ++at) {
        if (!reached && firstComment >= 0 && at >= firstComment + 7 &&
            TextScan::hasAt(view, at - 3, QLatin1String("-->")))
            reached = true;
        if (!reached)
            continue;
        if (html5DoctypeAt(view, at))
            return true;
        if (firstComment < 0 && TextScan::hasAt(view, at, QLatin1String("<!--")))
            firstComment = at;
        reached = at < view.size() && TextScan::isSpace(view.at(at));
    }
    return false;
}

OldEngineRule::Request OldEngineRule::compatibilityRequest(const QByteArray &head)
{
    const QString text = QString::fromLatin1(head);
    const QStringView tag = compatibilityMeta(text);
    if (tag.isEmpty())
        return Request::None;
    const QStringView value = contentOf(tag);
    if (asksForOldMode(value))
        return Request::OldMode;
    if (TextScan::find(value, QLatin1String("edge"), 0) >= 0)
        return Request::Newest;
    return Request::None;
}
