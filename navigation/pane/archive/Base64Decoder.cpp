#include "navigation/pane/archive/Base64Decoder.h"

namespace {

int sextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QByteArray Base64Decoder::step(QByteArrayView input)
{
    QByteArray out;
    if (m_ended)
        return out;
    out.reserve(input.size() / 4 * 3 + 3);
    for (const char c : input) {
        if (c == '=') {
            appendGroupSoFar(out);
            m_ended = true;
            break;
        }
        const int sextet = sextetOf(c);
        if (sextet < 0)
            continue;
        m_bits = (m_bits << 6) | quint32(sextet);
        if (++m_count == 4) {
            out.append(char(m_bits >> 16));
            out.append(char(m_bits >> 8));
            out.append(char(m_bits));
            m_bits = 0;
            m_count = 0;
        }
    }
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
