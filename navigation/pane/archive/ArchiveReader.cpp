#include "navigation/pane/archive/ArchiveReader.h"

#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/archive/ArchivePartType.h"
#include "navigation/pane/archive/ArchiveSource.h"
#include "navigation/pane/archive/ArchiveStream.h"

#include <QBuffer>
#include <QFile>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct GObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

// Deeper nesting than this is no page a tool has saved.
constexpr int maximumDepth = 32;

struct ParseWarnings
{
    bool truncated = false;
    bool missingBoundary = false;
};

void noteWarning(gint64, GMimeParserWarning warning, const gchar *, gpointer data)
{
    auto *warnings = static_cast<ParseWarnings *>(data);
    if (warning == GMIME_WARN_TRUNCATED_MESSAGE)
        warnings->truncated = true;
    if (warning == GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY)
        warnings->missingBoundary = true;
}

QString rawHeader(GMimeObject *object, const char *name)
{
    GMimeHeader *header =
        g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
    if (!header)
        return {};
    const char *raw = g_mime_header_get_raw_value(header);
    if (!raw)
        return {};
    // Unfolding a URL removes the line breaks together with the blanks that start the next line.
    QByteArray value;
    bool atLineStart = false;
    for (const char *c = raw; *c; ++c) {
        if (*c == '\r' || *c == '\n')
            atLineStart = true;
        else if (!(atLineStart && (*c == ' ' || *c == '\t'))) {
            atLineStart = false;
            value += *c;
        }
    }
    return ArchiveLocation::textOf(value.trimmed());
}

QByteArray mimeTypeOf(GMimeObject *object)
{
    GMimeContentType *type = g_mime_object_get_content_type(object);
    if (!type)
        return QByteArrayLiteral("application/octet-stream");
    char *text = g_mime_content_type_get_mime_type(type);
    const QByteArray mimeType = QByteArray(text).toLower();
    g_free(text);
    return mimeType;
}

QByteArray parameterOf(GMimeObject *object, const char *name)
{
    const char *value = g_mime_object_get_content_type_parameter(object, name);
    return value ? QByteArray(value).trimmed() : QByteArray();
}

bool isDocument(GMimeObject *object)
{
    const QByteArray type = mimeTypeOf(object);
    return type == "text/html" || type == "application/xhtml+xml";
}

// What the engine shows as a page of its own: a document, a picture or plain text.
bool isShowable(GMimeObject *object)
{
    const QByteArray type = mimeTypeOf(object);
    return isDocument(object) || type.startsWith("image/") || type == "text/plain";
}

GMimeObject *rootOf(GMimeObject *object, int depth);

// Whether the multipart holds one part and nothing else: no page that a broken first boundary
// left in the text before the parts, where part headers then stand.
bool savedAlone(GMimeMultipart *multipart)
{
    if (g_mime_multipart_get_count(multipart) != 1)
        return false;
    const QByteArray before = QByteArray(g_mime_multipart_get_prologue(multipart)).toLower();
    return !before.startsWith("content-type:") && !before.contains("\ncontent-type:");
}

// The first part of the multipart that passes the test, looking into nested multiparts.
GMimeObject *firstRootWhere(GMimeMultipart *multipart, int depth, bool (*passes)(GMimeObject *))
{
    for (int index = 0; index < g_mime_multipart_get_count(multipart); ++index) {
        GMimeObject *root = rootOf(g_mime_multipart_get_part(multipart, index), depth + 1);
        if (root && passes(root))
            return root;
    }
    return nullptr;
}

QString contentIdOf(const QByteArray &reference)
{
    QByteArray id = reference.trimmed();
    if (id.startsWith('<') && id.endsWith('>'))
        id = id.mid(1, id.size() - 2);
    return QString::fromUtf8(id);
}

// The part a multipart shows: its "start" part, else the first part of its "type", else the
// first part; inside multipart/alternative the first HTML alternative (tools put placeholders
// and frames among the alternatives).
GMimeObject *rootOf(GMimeObject *object, int depth)
{
    if (GMIME_IS_PART(object))
        return object;
    if (!GMIME_IS_MULTIPART(object) || depth > maximumDepth)
        return nullptr;
    GMimeMultipart *multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    if (count == 0)
        return nullptr;
    if (mimeTypeOf(object) == "multipart/alternative") {
        GMimeObject *fallback = nullptr;
        for (int index = 0; index < count; ++index) {
            GMimeObject *root = rootOf(g_mime_multipart_get_part(multipart, index), depth + 1);
            if (root && isDocument(root))
                return root;
            fallback = fallback ? fallback : root;
        }
        return fallback;
    }
    const QString start = contentIdOf(parameterOf(object, "start"));
    if (!start.isEmpty()) {
        GMimeObject *started =
            g_mime_multipart_get_subpart_from_content_id(multipart, start.toUtf8().constData());
        if (started)
            return rootOf(started, depth + 1);
    }
    const QByteArray type = parameterOf(object, "type").toLower();
    if (type.isEmpty())
        return rootOf(g_mime_multipart_get_part(multipart, 0), depth + 1);
    for (int index = 0; index < count; ++index) {
        GMimeObject *part = g_mime_multipart_get_part(multipart, index);
        if (mimeTypeOf(part) == type)
            return rootOf(part, depth + 1);
    }
    // The declared root type is missing: a document saved under another type still serves, and
    // without one the picture or text that a picture or text saved as a web archive holds.
    if (GMimeObject *document = firstRootWhere(multipart, depth, &isDocument))
        return document;
    return savedAlone(multipart) ? firstRootWhere(multipart, depth, &isShowable) : nullptr;
}

ArchivePart::TransferEncoding transferEncodingOf(GMimeContentEncoding encoding)
{
    switch (encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
        return ArchivePart::TransferEncoding::Base64;
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE:
        return ArchivePart::TransferEncoding::QuotedPrintable;
    case GMIME_CONTENT_ENCODING_UUENCODE:
        return ArchivePart::TransferEncoding::UUEncode;
    default:
        return ArchivePart::TransferEncoding::Identity;
    }
}

// Where a part's content lies in the archive. GMime keeps it as a substream of the stream it
// parsed, a range of the archive's source, so it is found without reading it.
void placeContent(GMimeDataWrapper *wrapper, ArchivePart &part)
{
    GMimeStream *raw = wrapper ? g_mime_data_wrapper_get_stream(wrapper) : nullptr;
    if (!raw)
        return;
    g_mime_stream_reset(raw);
    part.source = ArchiveStream::sourceOf(raw);
    part.contentStart = g_mime_stream_tell(raw);
    part.contentLength = std::max<gint64>(g_mime_stream_length(raw), 0);
}

bool isDecodable(GMimePart *mimePart, const ArchivePart &part)
{
    const bool unknownEncoding =
        g_mime_part_get_content_encoding(mimePart) == GMIME_CONTENT_ENCODING_DEFAULT &&
        g_mime_object_get_header(GMIME_OBJECT(mimePart), "Content-Transfer-Encoding");
    const bool lostEverything = part.transferEncoding != ArchivePart::TransferEncoding::Identity &&
                                !part.content().trimmed().isEmpty() && part.body().isEmpty();
    return !unknownEncoding && !lostEverything;
}

// The leaves of the MIME tree in archive order, with the paths RFC 2557 gives them.
struct CollectedParts
{
    GMimeObject *root;
    GMimeObject *leftOut; // a leaf that is no part of the page
    QList<ArchivePart> parts;
    qsizetype rootIndex = -1;
    bool rootDecodable = true;
};

QString baseOf(GMimeObject *object, const QString &enclosingBase, bool ownLocationCounts)
{
    QString base = rawHeader(object, "Content-Base");
    if (base.isEmpty() && ownLocationCounts)
        base = rawHeader(object, "Content-Location");
    return base.isEmpty() ? enclosingBase : ArchiveLocation::resolve(base, enclosingBase);
}

void addPart(GMimePart *mimePart, const QString &base, CollectedParts &collected)
{
    GMimeObject *object = GMIME_OBJECT(mimePart);
    ArchivePart part;
    part.mimeType = mimeTypeOf(object);
    part.charset = parameterOf(object, "charset");
    GMimeDataWrapper *wrapper = g_mime_part_get_content(mimePart);
    placeContent(wrapper, part);
    if (wrapper)
        part.transferEncoding = transferEncodingOf(g_mime_data_wrapper_get_encoding(wrapper));
    const QString location = rawHeader(object, "Content-Location");
    const QString locationPath = ArchiveLocation::pathOf(ArchiveLocation::resolve(location, base));
    const char *contentId = g_mime_object_get_content_id(object);
    const QString idPath =
        contentId ? ArchiveLocation::pathOfContentId(QString::fromUtf8(contentId)) : QString();
    part.path = !locationPath.isEmpty() ? locationPath : idPath;
    if (part.path.isEmpty())
        part.path = QStringLiteral("/part/%1").arg(collected.parts.size());
    if (!idPath.isEmpty() && idPath != part.path)
        part.aliases.append(idPath);
    if (object == collected.root) {
        collected.rootIndex = collected.parts.size();
        collected.rootDecodable = isDecodable(mimePart, part);
        // Under a type that is none the main part would show nothing: its bytes tell instead.
        const char *declared = g_mime_object_get_header(object, "Content-Type");
        if (declared && !ArchivePartType::isValid(declared))
            part.mimeType = ArchivePartType::sniffed(part);
    }
    collected.parts.append(std::move(part));
}

void collectParts(GMimeObject *object, const QString &base, int depth, CollectedParts &collected)
{
    if (depth > maximumDepth)
        return;
    if (GMIME_IS_MULTIPART(object)) {
        const QString ownBase = baseOf(object, base, true);
        GMimeMultipart *multipart = GMIME_MULTIPART(object);
        for (int index = 0; index < g_mime_multipart_get_count(multipart); ++index)
            collectParts(g_mime_multipart_get_part(multipart, index), ownBase, depth + 1,
                         collected);
    } else if (GMIME_IS_PART(object) && object != collected.leftOut) {
        addPart(GMIME_PART(object), baseOf(object, base, false), collected);
    }
}

// Lines that begin with "--", each of which may open a part. Encoded bodies have a line end every
// 76 characters but hardly a dash, so the search goes from dash to dash.
qsizetype partLineCount(QByteArrayView bytes)
{
    qsizetype count = 0;
    for (qsizetype at = bytes.indexOf('-', 1); at > 0 && at + 1 < bytes.size();
         at = bytes.indexOf('-', at + 2)) {
        if (bytes.at(at + 1) == '-' && bytes.at(at - 1) == '\n')
            ++count;
    }
    return count;
}

// What a first pass over the archive found, before GMime sees any of it.
struct Scan
{
    qint64 bytes = 0;
    qsizetype partLines = 0;
    bool failed = false;
};

// Counts the part lines a chunk at a time through one buffer, which starts with the last two
// bytes of the chunk before so that a "\n--" across two chunks counts once. Stops as soon as
// there are too many.
Scan scan(const ArchiveSource &source, qint64 size)
{
    constexpr qsizetype carried = 2;
    QByteArray buffer(carried + qsizetype(std::min(size, ArchiveSource::chunkSize)), '\0');
    Scan found;
    while (found.bytes < size && found.partLines <= ArchiveReader::maximumPartLines) {
        const qint64 got =
            source.read(found.bytes, buffer.data() + carried,
                        std::min<qint64>(buffer.size() - carried, size - found.bytes));
        if (got <= 0) {
            found.failed = got < 0 && found.bytes == 0;
            break;
        }
        const QByteArrayView filled(buffer.constData(), carried + qsizetype(got));
        found.partLines += partLineCount(filled);
        std::memmove(buffer.data(), filled.constData() + filled.size() - carried, carried);
        found.bytes += got;
    }
    return found;
}

// How an archive without its closing boundary ends. Some tools end a whole archive with a
// boundary line that opens one more part rather than the line that closes the archive; after it
// GMime finds at most a part without headers holding nothing but blanks, which is left out. An
// archive cut short ends inside its last part instead, which then runs to the end of the file.
struct Ending
{
    bool insidePart;
    GMimeObject *blankPart;
};

Ending endingOf(GMimeObject *top, qint64 size)
{
    GMimeObject *last = top;
    while (GMIME_IS_MULTIPART(last) && g_mime_multipart_get_count(GMIME_MULTIPART(last)) > 0) {
        GMimeMultipart *multipart = GMIME_MULTIPART(last);
        last = g_mime_multipart_get_part(multipart, g_mime_multipart_get_count(multipart) - 1);
    }
    if (!GMIME_IS_PART(last))
        return {true, nullptr};
    ArchivePart content;
    placeContent(g_mime_part_get_content(GMIME_PART(last)), content);
    if (g_mime_header_list_get_count(g_mime_object_get_header_list(last)) == 0 &&
        content.content().trimmed().isEmpty())
        return {false, last};
    return {content.contentStart + content.contentLength >= size, nullptr};
}

ArchiveReadResult failure(ArchiveProblem problem)
{
    return ArchiveReadResult{nullptr, problem};
}

// GMime's tree of the archive: the parser reads only as far as the scan went, so a file that grows
// meanwhile brings no more parts than were counted.
GMimeObject *parse(std::shared_ptr<const ArchiveSource> source, qint64 size,
                   ParseWarnings &warnings)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { g_mime_init(); });

    GObjectPtr<GMimeStream> stream(ArchiveStream::create(std::move(source), size));
    std::unique_ptr<GMimeParserOptions, decltype(&g_mime_parser_options_free)> options(
        g_mime_parser_options_new(), &g_mime_parser_options_free);
#if GMIME_CHECK_VERSION(3, 2, 14)
    // From 3.2.14 on the callback takes a destroy notifier; the warnings live on this stack.
    g_mime_parser_options_set_warning_callback(options.get(), &noteWarning, &warnings, nullptr);
#else
    g_mime_parser_options_set_warning_callback(options.get(), &noteWarning, &warnings);
#endif
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    // Contents stay ranges of the stream rather than copies of it.
    g_mime_parser_set_persist_stream(parser.get(), TRUE);
    return g_mime_parser_construct_part(parser.get(), options.get());
}

// Reads the archive from its source; the archive that comes out keeps the source, from which
// its parts are read when they are served.
ArchiveReadResult readSource(std::shared_ptr<const ArchiveSource> source, qint64 size)
{
    const Scan scanned = scan(*source, size);
    if (scanned.failed)
        return failure(ArchiveProblem::Unreadable);
    if (scanned.bytes == 0)
        return failure(ArchiveProblem::Empty);
    if (scanned.partLines > ArchiveReader::maximumPartLines)
        return failure(ArchiveProblem::TooManyParts);

    ParseWarnings warnings;
    GObjectPtr<GMimeObject> top(parse(std::move(source), scanned.bytes, warnings));

    if (!top || !g_mime_object_get_header(top.get(), "Content-Type"))
        return failure(ArchiveProblem::NotAnArchive);
    if (warnings.missingBoundary)
        return failure(ArchiveProblem::MissingBoundary);
    if (GMIME_IS_MULTIPART(top.get()) &&
        g_mime_multipart_get_count(GMIME_MULTIPART(top.get())) == 0)
        return failure(ArchiveProblem::BadBoundary);
    const Ending ending =
        warnings.truncated ? endingOf(top.get(), scanned.bytes) : Ending{false, nullptr};
    if (ending.insidePart)
        return failure(ArchiveProblem::Truncated);
    GMimeObject *root = rootOf(top.get(), 0);
    if (!root)
        return failure(ArchiveProblem::NoRoot);

    CollectedParts collected{root, ending.blankPart, {}};
    collectParts(top.get(), QString(), 0, collected);
    if (collected.rootIndex < 0)
        return failure(ArchiveProblem::NoRoot);
    if (!collected.rootDecodable)
        return failure(ArchiveProblem::Undecodable);
    return ArchiveReadResult{
        std::make_shared<const MhtmlArchive>(std::move(collected.parts), collected.rootIndex),
        ArchiveProblem::None};
}

} // namespace

ArchiveReadResult ArchiveReader::readFile(const QString &path)
{
    // Unbuffered: the source reads in chunks of its own, and a part's bytes go straight to it.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(ArchiveProblem::Unreadable);
    const qint64 size = file->size();
    if (size > maximumSize)
        return failure(ArchiveProblem::TooLarge);
    return readSource(std::make_shared<const ArchiveSource>(std::move(file)), size);
}

ArchiveReadResult ArchiveReader::read(const QByteArray &bytes)
{
    if (bytes.size() > maximumSize)
        return failure(ArchiveProblem::TooLarge);
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return readSource(std::make_shared<const ArchiveSource>(std::move(buffer)), bytes.size());
}
