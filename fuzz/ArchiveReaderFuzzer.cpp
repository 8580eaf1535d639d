// libFuzzer entry: any bytes at all go through the reader, and every part of an archive it
// accepts is looked up, decoded and rewritten the way the document pane serves it, and read in
// pieces as the engine reads a part served as it lies: whole and from its middle, the same bytes
// as decoded at once.
#include "navigation/pane/archive/ArchivePartDevice.h"
#include "navigation/pane/archive/ArchiveReader.h"
#include "navigation/pane/archive/ArchiveReferenceRewriter.h"

#include <cstddef>
#include <cstdint>

#include <iconv.h>

// GMime opens and closes a converter for every header with 8-bit text, and glibc unloads a
// converter's module when its last one closes: converters held open here keep the modules loaded,
// which saves a library load and unload per such header.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static const iconv_t held[] = {iconv_open("UTF-8", "CP1251"),
                                   iconv_open("UTF-8", "ISO-2022-JP"),
                                   iconv_open("UTF-8", "ISO-8859-1")};
    Q_UNUSED(held);
    return 0;
}

namespace {

// In chunks far smaller than the program's, so that small inputs cut their parts many times.
void readInPieces(const ArchivePart &part, const QByteArray &body)
{
    ArchivePartDevice device(PartDecoding::of(part, 7));
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (device.size() != body.size() || device.readAll() != body)
        __builtin_trap();
    const qint64 middle = body.size() / 2;
    if (!device.seek(middle) || device.read(7) != body.mid(middle, 7))
        __builtin_trap();
}

} // namespace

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
        readInPieces(part, body);
    }
    return 0;
}
