#include "navigation/archive/ArchiveReader.h"

#include "navigation/archive/ArchiveLocation.h"

#include <QFile>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gmime/gmime.h>

#include <memory>
#include <mutex>

namespace {

struct GObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

struct ByteArrayRelease
{
    void operator()(GByteArray *array) const { g_byte_array_unref(array); }
};
using GByteArrayPtr = std::unique_ptr<GByteArray, ByteArrayRelease>;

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

// The archive's bytes as GMime parsed them, shared by the parts that point into them.
struct Source
{
    GByteArray *array;
    QByteArray view;
};

// A part's content as it stands in the archive. GMime keeps it as a window onto the parsed
// bytes, so it is found without copying.
QByteArray contentOf(GMimeDataWrapper *wrapper, const Source &source)
{
    GMimeStream *raw = wrapper ? g_mime_data_wrapper_get_stream(wrapper) : nullptr;
    if (!raw)
        return {};
    g_mime_stream_reset(raw);
    const gint64 start = g_mime_stream_tell(raw);
    const gint64 length = g_mime_stream_length(raw);
    if (GMIME_IS_STREAM_MEM(raw) &&
        g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(raw)) == source.array && start >= 0 &&
        length >= 0 && start + length <= source.view.size())
        return QByteArray::fromRawData(source.view.constData() + start, qsizetype(length));
    GObjectPtr<GMimeStream> copy(g_mime_stream_mem_new());
    g_mime_stream_write_to_stream(raw, copy.get());
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(copy.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
}

bool isDecodable(GMimePart *mimePart, const ArchivePart &part)
{
    const bool unknownEncoding =
        g_mime_part_get_content_encoding(mimePart) == GMIME_CONTENT_ENCODING_DEFAULT &&
        g_mime_object_get_header(GMIME_OBJECT(mimePart), "Content-Transfer-Encoding");
    const bool lostEverything = part.transferEncoding != ArchivePart::TransferEncoding::Identity &&
                                !part.content.trimmed().isEmpty() && part.body().isEmpty();
    return !unknownEncoding && !lostEverything;
}

// The leaves of the MIME tree in archive order, with the paths RFC 2557 gives them.
struct CollectedParts
{
    GMimeObject *root;
    const Source &source;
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
    part.content = contentOf(wrapper, collected.source);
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
    } else if (GMIME_IS_PART(object)) {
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

ArchiveReadResult failure(ArchiveProblem problem)
{
    return ArchiveReadResult{nullptr, problem};
}

// Parses the archive's bytes; the archive that comes out keeps them, since its parts point
// into them.
ArchiveReadResult readBytes(GByteArrayPtr bytes)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { g_mime_init(); });

    const std::shared_ptr<GByteArray> storage(bytes.release(), ByteArrayRelease());
    const Source source{storage.get(),
                        QByteArray::fromRawData(reinterpret_cast<const char *>(storage->data),
                                                qsizetype(storage->len))};
    if (partLineCount(source.view) > ArchiveReader::maximumPartLines)
        return failure(ArchiveProblem::TooManyParts);
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(storage.get()));
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream.get()), FALSE);

    ParseWarnings warnings;
    std::unique_ptr<GMimeParserOptions, decltype(&g_mime_parser_options_free)> options(
        g_mime_parser_options_new(), &g_mime_parser_options_free);
#if GMIME_CHECK_VERSION(3, 2, 14)
    // From 3.2.14 on the callback takes a destroy notifier; the warnings live on this stack.
    g_mime_parser_options_set_warning_callback(options.get(), &noteWarning, &warnings, nullptr);
#else
    g_mime_parser_options_set_warning_callback(options.get(), &noteWarning, &warnings);
#endif
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectPtr<GMimeObject> top(g_mime_parser_construct_part(parser.get(), options.get()));

    if (!top || !g_mime_object_get_header(top.get(), "Content-Type"))
        return failure(ArchiveProblem::NotAnArchive);
    if (warnings.missingBoundary)
        return failure(ArchiveProblem::MissingBoundary);
    if (GMIME_IS_MULTIPART(top.get()) &&
        g_mime_multipart_get_count(GMIME_MULTIPART(top.get())) == 0)
        return failure(ArchiveProblem::BadBoundary);
    if (warnings.truncated)
        return failure(ArchiveProblem::Truncated);
    GMimeObject *root = rootOf(top.get(), 0);
    if (!root)
        return failure(ArchiveProblem::NoRoot);

    CollectedParts collected{root, source, {}};
    collectParts(top.get(), QString(), 0, collected);
    if (collected.rootIndex < 0)
        return failure(ArchiveProblem::NoRoot);
    if (!collected.rootDecodable)
        return failure(ArchiveProblem::Undecodable);
    return ArchiveReadResult{std::make_shared<const MhtmlArchive>(std::move(collected.parts),
                                                                  collected.rootIndex, storage),
                             ArchiveProblem::None};
}

} // namespace

ArchiveReadResult ArchiveReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(ArchiveProblem::Unreadable);
    const qint64 size = file.size();
    if (size > maximumSize)
        return failure(ArchiveProblem::TooLarge);
    // Read straight into GMime's own buffer: the file is held in memory once, and only once.
    GByteArrayPtr bytes(g_byte_array_sized_new(guint(size)));
    g_byte_array_set_size(bytes.get(), guint(size));
    const qint64 got = size == 0 ? 0 : file.read(reinterpret_cast<char *>(bytes->data), size);
    if (got < 0)
        return failure(ArchiveProblem::Unreadable);
    g_byte_array_set_size(bytes.get(), guint(got));
    if (got == 0)
        return failure(ArchiveProblem::Empty);
    return readBytes(std::move(bytes));
}

ArchiveReadResult ArchiveReader::read(const QByteArray &bytes)
{
    if (bytes.size() > maximumSize)
        return failure(ArchiveProblem::TooLarge);
    if (bytes.isEmpty())
        return failure(ArchiveProblem::Empty);
    GByteArrayPtr copy(g_byte_array_sized_new(guint(bytes.size())));
    g_byte_array_append(copy.get(), reinterpret_cast<const guint8 *>(bytes.constData()),
                        guint(bytes.size()));
    return readBytes(std::move(copy));
}
