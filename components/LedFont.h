#pragma once

#include <array>
#include <cstdint>

// The 5 x 7 dot patterns of the printable ASCII characters. Each row is five bits, the highest
// (0x10) the leftmost dot. Characters outside printable ASCII show as a blank cell.
class LedFont
{
public:
    static constexpr int columns = 5;
    static constexpr int rows = 7;
    using Glyph = std::array<std::uint8_t, rows>;

    static const Glyph &glyph(char32_t character);
    static bool isLit(char32_t character, int column, int row);
};
