#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The bytes libFuzzer gives a target, as the rewriters take them. A short input is also given to
// a rewriter repeated up to tiledSize, as a page may repeat a short piece: a piece whose cost
// grows with the square of how often it occurs (an opening that never closes, read to the end
// once for every opening) then costs seconds rather than microseconds, and libFuzzer's time
// limit reports it. Longer inputs are not repeated, which keeps the fuzzer's pace.
class FuzzInput
{
public:
    static constexpr qsizetype unitSize = 64;
    static constexpr qsizetype tiledSize = 256 * 1024;

    static QByteArray bytes(const std::uint8_t *data, std::size_t size);
    // A non-empty input of at most unitSize bytes repeated until it is at least tiledSize long;
    // empty for any other input.
    static QByteArray tiled(const QByteArray &input);
};
