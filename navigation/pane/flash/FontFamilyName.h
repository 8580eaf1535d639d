#pragma once

#include <QByteArray>
#include <QString>

// A TrueType or OpenType font under a family name of another font: its naming table replaced by
// one that names only that family (family, style, full and PostScript name, in Unicode for
// Windows) and keeps the font's copyright, trademark and licence, the rest of the font left as
// it is. The emulator knows a device font by its full name, and movies name the fonts of
// Windows.
class FontFamilyName
{
public:
    // The font renamed; empty when font is not a single font of those formats.
    static QByteArray renamed(const QByteArray &font, const QString &family, bool bold);

private:
    static QByteArray namingTable(const QByteArray &original, const QString &family, bool bold);
};
