#include "navigation/pane/compat/EventScripts.h"

#include "navigation/pane/compat/ForwardSearch.h"
#include "navigation/pane/compat/TextRewrite.h"
#include "navigation/pane/compat/TextScan.h"

namespace {

// What the old engine's attachment of a block depends on, read from its start tag.
struct ScriptTag
{
    bool hasFor = false;
    bool hasEvent = false;
    bool vbscript = false;

    bool handlesAnEvent() const { return hasFor && hasEvent && !vbscript; }
};

bool endsAttributeName(QChar c)
{
    return TextScan::isSpace(c) || c == u'=' || c == u'>' || c == u'/';
}

// The attributes between from and end (the tag's ">"): names, and values quoted or not.
ScriptTag readTag(QStringView text, qsizetype from, qsizetype end)
{
    ScriptTag tag;
    qsizetype at = from;
    while (at < end) {
        at = TextScan::skipSpace(text, at);
        if (at < end && text.at(at) == u'/') {
            ++at;
            continue;
        }
        const qsizetype nameStart = at;
        while (at < end && !endsAttributeName(text.at(at)))
            ++at;
        const QStringView name = text.sliced(nameStart, at - nameStart);
        QStringView value;
        qsizetype equals = TextScan::skipSpace(text, at);
        if (equals < end && text.at(equals) == u'=') {
            qsizetype valueStart = TextScan::skipSpace(text, equals + 1);
            qsizetype valueEnd = valueStart;
            if (valueStart < end && (text.at(valueStart) == u'"' || text.at(valueStart) == u'\'')) {
                const qsizetype close =
                    text.sliced(0, end).indexOf(text.at(valueStart), valueStart + 1);
                valueEnd = close < 0 ? end : close;
                ++valueStart;
                at = close < 0 ? end : close + 1;
            } else {
                while (valueEnd < end && !TextScan::isSpace(text.at(valueEnd)))
                    ++valueEnd;
                at = valueEnd;
            }
            value = text.sliced(valueStart, valueEnd - valueStart);
        }
        if (name.compare(QLatin1String("for"), Qt::CaseInsensitive) == 0)
            tag.hasFor = !value.trimmed().isEmpty();
        else if (name.compare(QLatin1String("event"), Qt::CaseInsensitive) == 0)
            tag.hasEvent = !value.trimmed().isEmpty();
        else if (name.compare(QLatin1String("language"), Qt::CaseInsensitive) == 0 ||
                 name.compare(QLatin1String("type"), Qt::CaseInsensitive) == 0)
            tag.vbscript = tag.vbscript || TextScan::find(value, QLatin1String("vb"), 0) >= 0;
        if (at == nameStart)
            ++at;
    }
    return tag;
}

} // namespace

QString EventScripts::keepForTheLayer(const QString &page)
{
    // A start tag "<script" followed by white space, runs to its first ">". A tag that never
    // ends ends the scan; what lies inside a tag is read once, as part of that tag.
    const QStringView text(page);
    const QLatin1String start("<script");
    ForwardSearch tagEnds(text, QLatin1String(">"));
    TextRewrite rewrite(page);
    for (qsizetype at = 0; (at = TextScan::find(text, start, at)) >= 0;) {
        const qsizetype attributes = at + start.size();
        if (attributes == text.size() || !TextScan::isSpace(text.at(attributes))) {
            at = attributes;
            continue;
        }
        const qsizetype end = tagEnds.from(attributes);
        if (end < 0)
            break;
        if (readTag(text, attributes, end).handlesAnEvent()) {
            // Unquoted, so that it may stand inside a script's string as well.
            rewrite.replace(attributes, attributes) += QLatin1String(" type=") + keptType();
        }
        at = end + 1;
    }
    return rewrite.result();
}
