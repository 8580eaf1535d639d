// libFuzzer entry: any bytes at all go through the reader, and every part of an archive it
// accepts is looked up, decoded and rewritten the way the document pane serves it.
#include "navigation/archive/ArchiveReader.h"
#include "navigation/archive/ArchiveReferenceRewriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const ArchiveReadResult result = ArchiveReader::read(bytes);
    if (!result.archive)
        return 0;
    for (const ArchivePart &part : result.archive->parts()) {
        if (!result.archive->partAt(part.path))
            __builtin_trap();
        const QByteArray body = part.body();
        if (ArchiveReferenceRewriter::appliesTo(part.mimeType))
            ArchiveReferenceRewriter::rewrite(body, *result.archive, "zeran-archive://a1");
    }
    return 0;
}
