#include "navigation/pane/archive/Base64Decoder.h"

#include <array>

namespace {

constexpr qint8 outside = -1;
constexpr qint8 padding = -2;

// What each byte stands for: a sextet of the alphabet, the padding, or nothing.
constexpr std::array<qint8, 256> sextets = [] {
    std::array<qint8, 256> table{};
    table.fill(outside);
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = qint8(i);
        table[size_t('a' + i)] = qint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = qint8(52 + i);
    table[size_t('+')] = 62;
    table[size_t('/')] = 63;
    table[size_t('=')] = padding;
    return table;
}();

} // namespace

QByteArray Base64Decoder::step(QByteArrayView input)
{
    QByteArray out;
    if (m_ended)
        return out;
    // Each four characters give three bytes, with at most three of them pending from before.
    out.resize(input.size() / 4 * 3 + 3);
    char *to = out.data();
    quint32 bits = m_bits;
    int count = m_count;
    for (const char c : input) {
        const qint8 sextet = sextets[quint8(c)];
        if (sextet == padding) {
            m_ended = true;
            break;
        }
        if (sextet == outside)
            continue;
        bits = (bits << 6) | quint32(sextet);
        if (++count == 4) {
            *to++ = char(bits >> 16);
            *to++ = char(bits >> 8);
            *to++ = char(bits);
            bits = 0;
            count = 0;
        }
    }
    out.truncate(to - out.constData());
    m_bits = bits;
    m_count = count;
    if (m_ended)
        appendGroupSoFar(out);
    return out;
}

QByteArray Base64Decoder::finish()
{
    QByteArray out;
    if (!m_ended)
        appendGroupSoFar(out);
    m_ended = true;
    return out;
}

void Base64Decoder::appendGroupSoFar(QByteArray &out)
{
    // Two characters carry one byte, three carry two; a lone one carries none.
    if (m_count == 2) {
        out.append(char(m_bits >> 4));
    } else if (m_count == 3) {
        out.append(char(m_bits >> 10));
        out.append(char(m_bits >> 2));
    }
    m_bits = 0;
    m_count = 0;
}
