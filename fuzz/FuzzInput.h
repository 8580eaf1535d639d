#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The bytes libFuzzer gives a target, as the rewriters take them. Besides the input itself, a
// rewriter is given the input repeated up to tiledSize: a shape whose cost grows with the square
// of how often it occurs (an opening that never closes, read to the end once for every opening)
// then costs seconds rather than microseconds, and libFuzzer's time limit reports it.
class FuzzInput
{
public:
    static constexpr qsizetype tiledSize = 128 * 1024;

    static QByteArray bytes(const std::uint8_t *data, std::size_t size);
    // The input repeated until it is at least tiledSize long; empty for an empty input.
    static QByteArray tiled(const QByteArray &input);
};
