#include "navigation/pane/archive/ArchivePartType.h"

#include "navigation/pane/archive/ArchivePart.h"

#include <algorithm>
#include <cstring>

namespace {

// Browsers decide from the first kilobyte of a resource.
constexpr qint64 sniffedLength = 1024;

bool isToken(QByteArrayView text)
{
    const auto isTokenChar = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > ' ' && byte < 127 && !std::strchr("()<>@,;:\\\"/[]?=", c);
    };
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

bool isRegisteredTopLevel(const QByteArray &type)
{
    static const QByteArrayList registered = {"application", "audio", "example", "font",
                                              "haptics",     "image", "message", "model",
                                              "multipart",   "text",  "video"};
    return registered.contains(type) || type.startsWith("x-");
}

// The type and subtype before the parameters, comments turned into blanks.
QByteArray typeAndSubtype(QByteArrayView contentType)
{
    const qsizetype parameters = contentType.indexOf(';');
    QByteArray type;
    int commentDepth = 0;
    for (const char c : parameters < 0 ? contentType : contentType.first(parameters)) {
        commentDepth += c == '(' ? 1 : 0;
        type += commentDepth > 0 ? ' ' : c;
        commentDepth -= c == ')' && commentDepth > 0 ? 1 : 0;
    }
    return type;
}

// The openings by which browsers tell a page from other text (the WHATWG sniffing rules for a
// resource of unknown type), each followed by a blank or ">".
bool startsPage(QByteArrayView bytes)
{
    static const QByteArrayList openings =
        QByteArray("<!doctype html|<html|<head|<script|<iframe|<h1|<div|<font|<table|<a|<style|"
                   "<title|<b|<body|<br|<p|<!--")
            .split('|');
    // A byte order mark, as Windows editors put before a page, hides nothing.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3);
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
    };
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    const QByteArray start =
        bytes.first(std::min<qsizetype>(bytes.size(), 16)).toByteArray().toLower();
    return std::any_of(openings.begin(), openings.end(), [&](const QByteArray &opening) {
        return start.size() > opening.size() && start.startsWith(opening) &&
               (start.at(opening.size()) == ' ' || start.at(opening.size()) == '>');
    });
}

} // namespace

bool ArchivePartType::isValid(QByteArrayView contentType)
{
    const QByteArray type = typeAndSubtype(contentType);
    const qsizetype slash = type.indexOf('/');
    if (slash < 0)
        return false;
    const QByteArray topLevel = type.left(slash).trimmed().toLower();
    return isToken(topLevel) && isToken(type.mid(slash + 1).trimmed()) &&
           isRegisteredTopLevel(topLevel);
}

QByteArray ArchivePartType::sniffed(const ArchivePart &part)
{
    ArchivePart start = part;
    start.contentLength = std::min(part.contentLength, sniffedLength);
    return startsPage(start.body()) ? QByteArrayLiteral("text/html")
                                    : QByteArrayLiteral("text/plain");
}
