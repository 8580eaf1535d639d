#include "navigation/pane/flash/movies/MovieBits.h"

quint32 MovieBits::value(int count)
{
    quint32 value = 0;
    for (int bit = 0; bit < count; ++bit) {
        if (m_left == 0) {
            m_byte = m_input.u8();
            m_left = 8;
        }
        --m_left;
        value = (value << 1) | ((m_byte >> m_left) & 1u);
    }
    return value;
}

void MovieBits::skip(qint64 count)
{
    if (count <= m_left) {
        m_left -= int(count);
        return;
    }
    count -= m_left;
    m_left = 0;
    m_input.bytes(qsizetype(count / 8));
    value(int(count % 8));
}
