/*
 * Builds a font from a family, a pixel height and a weight.
 */
#include "components/PixelFont.h"

QFont PixelFont::of(const QString &family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
