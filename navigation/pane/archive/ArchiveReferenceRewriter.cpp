#include "navigation/pane/archive/ArchiveReferenceRewriter.h"

#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/archive/MhtmlArchive.h"

#include <array>
#include <cstring>

namespace {

// No URL a tool writes is longer; the bound keeps a hostile document from costing more.
constexpr qsizetype longestReference = 4096;

bool isSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
}

bool startsReference(const QByteArray &text, qsizetype at)
{
    static constexpr std::array<const char *, 4> schemes{"http:", "https:", "file:", "cid:"};
    if (at > 0 && isSchemeCharacter(text.at(at - 1)))
        return false;
    for (const char *scheme : schemes) {
        const qsizetype length = qsizetype(std::strlen(scheme));
        if (text.size() - at >= length &&
            qstrnicmp(text.constData() + at, scheme, size_t(length)) == 0)
            return true;
    }
    return false;
}

bool endsUnquotedReference(char c)
{
    return std::strchr(" \t\r\n\f\"'<>()`", c) != nullptr;
}

// Where the reference starting at `at` ends. Inside quotes it runs to the closing quote, so that a
// Windows path with blanks stays whole.
qsizetype referenceEnd(const QByteArray &text, qsizetype at)
{
    const char quote =
        at > 0 && (text.at(at - 1) == '"' || text.at(at - 1) == '\'') ? text.at(at - 1) : '\0';
    const qsizetype limit = std::min(text.size(), at + longestReference);
    qsizetype end = at;
    while (end < limit) {
        const char c = text.at(end);
        if (quote ? (c == quote || c == '\r' || c == '\n' || c == '<' || c == '>')
                  : endsUnquotedReference(c))
            break;
        ++end;
    }
    // Quotes written as character references end an attribute value inside a script string.
    // Searched within the reference only, so that a long document costs linear time.
    const QByteArrayView reference(text.constData() + at, end - at);
    for (const char *entity : {"&quot;", "&#"}) {
        const qsizetype found = reference.indexOf(QByteArrayView(entity));
        if (found >= 0)
            end = std::min(end, at + found);
    }
    return end;
}

QByteArray replacementFor(const QByteArray &reference, const MhtmlArchive &archive,
                          const QByteArray &origin)
{
    QByteArray target = reference;
    QByteArray fragment;
    const qsizetype hash = target.indexOf('#');
    if (hash >= 0) {
        fragment = target.mid(hash);
        target.truncate(hash);
    }
    target.replace("&amp;", "&");
    const QString path = archive.pathForReference(ArchiveLocation::textOf(target));
    if (path.isEmpty())
        return {};
    return ArchiveLocation::urlOf(origin, path) + fragment;
}

} // namespace

QByteArray ArchiveReferenceRewriter::rewrite(const QByteArray &text, const MhtmlArchive &archive,
                                             const QByteArray &origin)
{
    QByteArray result;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!startsReference(text, at))
            continue;
        const qsizetype end = referenceEnd(text, at);
        const QByteArray replacement = replacementFor(text.mid(at, end - at), archive, origin);
        if (replacement.isEmpty()) {
            // Past the whole reference: each byte is looked at once, whatever the document.
            at = end - 1;
            continue;
        }
        if (result.isEmpty())
            result.reserve(text.size() + text.size() / 8);
        result.append(text.constData() + copied, at - copied).append(replacement);
        copied = end;
        at = end - 1;
    }
    if (copied == 0)
        return text;
    return result.append(text.constData() + copied, text.size() - copied);
}

bool ArchiveReferenceRewriter::appliesTo(const QByteArray &mimeType)
{
    return mimeType == "text/html" || mimeType == "application/xhtml+xml" || mimeType == "text/css";
}
