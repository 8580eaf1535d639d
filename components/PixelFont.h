#pragma once

#include <QFont>
#include <QString>

// Fonts sized in pixels rather than points, so that text keeps its size in pixels whatever
// resolution the screen reports.
class PixelFont
{
public:
    static QFont of(const QString &family, int pixelHeight, bool bold = false);
};
