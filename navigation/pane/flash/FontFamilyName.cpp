#include "navigation/pane/flash/FontFamilyName.h"

#include "navigation/pane/flash/FontBytes.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr qsizetype offsetTableSize = 12;
constexpr qsizetype tableRecordSize = 16;

// The sum of a table's big-endian 32-bit words, the last one padded with zeros.
quint32 checksumOf(const QByteArray &bytes, qsizetype from, qsizetype length)
{
    quint32 sum = 0;
    for (qsizetype at = from; at < from + length; at += 4) {
        quint32 word = 0;
        for (qsizetype byte = 0; byte < 4; ++byte) {
            const qsizetype index = at + byte;
            const quint8 value = index < from + length ? quint8(bytes.at(index)) : 0;
            word = (word << 8) | value;
        }
        sum += word;
    }
    return sum;
}

struct Table
{
    quint32 tag;
    QByteArray content;
};

bool isSingleFont(quint32 version)
{
    // TrueType outlines (0x00010000 or "true") or OpenType's CFF ("OTTO"); not a collection.
    return version == 0x00010000 || version == 0x74727565 || version == 0x4F54544F;
}

} // namespace

QByteArray FontFamilyName::renamed(const QByteArray &font, const QString &family, bool bold)
{
    if (font.size() < offsetTableSize || !isSingleFont(FontBytes::read32(font, 0)))
        return {};
    const quint16 tableCount = FontBytes::read16(font, 4);
    if (font.size() < offsetTableSize + tableCount * tableRecordSize)
        return {};
    constexpr quint32 nameTag = 0x6E616D65;
    constexpr quint32 headTag = 0x68656164;
    std::vector<Table> tables;
    for (quint16 index = 0; index < tableCount; ++index) {
        const qsizetype record = offsetTableSize + index * tableRecordSize;
        const quint32 tag = FontBytes::read32(font, record);
        const quint32 offset = FontBytes::read32(font, record + 8);
        const quint32 length = FontBytes::read32(font, record + 12);
        if (offset > quint32(font.size()) || length > quint32(font.size()) - offset)
            return {};
        const QByteArray content = font.mid(offset, length);
        Table table{tag, tag == nameTag ? namingTable(content, family, bold) : content};
        // The head table's own checksum is taken with the font's adjustment cleared.
        if (tag == headTag && table.content.size() >= 12)
            FontBytes::put32(table.content, 8, 0);
        tables.push_back(std::move(table));
    }

    QByteArray result = font.left(offsetTableSize);
    qsizetype offset = offsetTableSize + tableCount * tableRecordSize;
    QByteArray contents;
    qsizetype headAt = -1;
    for (const Table &table : tables) {
        FontBytes::append32(result, table.tag);
        FontBytes::append32(result, checksumOf(table.content, 0, table.content.size()));
        FontBytes::append32(result, quint32(offset + contents.size()));
        FontBytes::append32(result, quint32(table.content.size()));
        if (table.tag == headTag && table.content.size() >= 12)
            headAt = offset + contents.size();
        contents += table.content;
        contents.append((4 - contents.size() % 4) % 4, '\0');
    }
    result += contents;
    // The whole font sums to a fixed value through the head table's adjustment.
    if (headAt >= 0)
        FontBytes::put32(result, headAt + 8, 0xB1B0AFBA - checksumOf(result, 0, result.size()));
    return result;
}

QByteArray FontFamilyName::namingTable(const QByteArray &original, const QString &family, bool bold)
{
    struct Name
    {
        quint16 platform;
        quint16 encoding;
        quint16 language;
        quint16 id;
        QByteArray text;
    };
    // The font's copyright, trademark and licence stay with it, as its licence asks.
    std::vector<Name> names;
    if (original.size() >= 6) {
        const quint16 count = FontBytes::read16(original, 2);
        const quint16 strings = FontBytes::read16(original, 4);
        for (quint16 index = 0; index < count; ++index) {
            const qsizetype record = 6 + index * 12;
            if (record + 12 > original.size())
                break;
            const quint16 id = FontBytes::read16(original, record + 6);
            const qsizetype start = strings + FontBytes::read16(original, record + 10);
            const qsizetype length = FontBytes::read16(original, record + 8);
            if ((id == 0 || id == 7 || id == 13 || id == 14) && start + length <= original.size())
                names.push_back(
                    {FontBytes::read16(original, record), FontBytes::read16(original, record + 2),
                     FontBytes::read16(original, record + 4), id, original.mid(start, length)});
        }
    }
    // Family, style, full name and PostScript name, in Unicode for Windows (English). The
    // emulator registers a device font by its full name and tells bold from regular by the
    // font's own style bits.
    QString postScript = family;
    postScript.remove(QLatin1Char(' '));
    if (bold)
        postScript += QLatin1String("-Bold");
    const std::pair<quint16, QString> ours[] = {
        {1, family},
        {2, bold ? QStringLiteral("Bold") : QStringLiteral("Regular")},
        {4, family},
        {6, postScript}};
    for (const auto &[id, text] : ours) {
        QByteArray utf16;
        for (const QChar c : text)
            FontBytes::append16(utf16, c.unicode());
        names.push_back({3, 1, 0x0409, id, utf16});
    }
    // Records in the order the format asks for: platform, encoding, language, name.
    std::sort(names.begin(), names.end(), [](const Name &a, const Name &b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) <
               std::tie(b.platform, b.encoding, b.language, b.id);
    });
    QByteArray records;
    QByteArray strings;
    for (const Name &name : names) {
        FontBytes::append16(records, name.platform);
        FontBytes::append16(records, name.encoding);
        FontBytes::append16(records, name.language);
        FontBytes::append16(records, name.id);
        FontBytes::append16(records, quint16(name.text.size()));
        FontBytes::append16(records, quint16(strings.size()));
        strings += name.text;
    }
    QByteArray table;
    FontBytes::append16(table, 0);
    FontBytes::append16(table, quint16(names.size()));
    FontBytes::append16(table, quint16(6 + records.size()));
    return table + records + strings;
}
