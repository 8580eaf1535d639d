#pragma once

#include <QString>
#include <QStringView>

// The old engine's static visual filters as today's engine draws them: gray, invert, xray,
// flipH, flipV, blur, shadow, glow, dropShadow, mask and chroma, in their first form
// ("gray", "glow(color=red, strength=3)") and as DXImageTransform filters (BasicImage, Blur,
// MotionBlur, Glow, Shadow, DropShadow, MaskFilter, Chroma). Most become CSS filter functions;
// xray, mask and chroma become SVG filters carried in the value itself, and the flips a
// transform. Other old filters (alpha, transitions) draw nothing here. The layer draws the same
// for values scripts set (layer/filters.js).
class VisualFilters
{
public:
    // The declarations that draw the old filter value, each after a ";"
    // (";filter:grayscale(1);transform:scaleX(-1)"); nothing when it draws none of them or is
    // no old filter value at all (a value of today's CSS, "blur(2px)", is left to the engine).
    static QString declarationsFor(QStringView value);
};
