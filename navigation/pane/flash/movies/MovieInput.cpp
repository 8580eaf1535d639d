#include "navigation/pane/flash/movies/MovieInput.h"

#include <QtEndian>

void MovieInput::fail()
{
    m_failed = true;
    m_at = m_bytes.size();
}

quint8 MovieInput::u8()
{
    const QByteArrayView byte = bytes(1);
    return byte.isEmpty() ? 0 : quint8(byte.front());
}

quint16 MovieInput::u16()
{
    const QByteArrayView value = bytes(2);
    return value.isEmpty() ? 0 : qFromLittleEndian<quint16>(value.data());
}

quint32 MovieInput::u32()
{
    const QByteArrayView value = bytes(4);
    return value.isEmpty() ? 0 : qFromLittleEndian<quint32>(value.data());
}

QByteArrayView MovieInput::bytes(qsizetype count)
{
    if (count < 0 || count > m_bytes.size() - m_at) {
        fail();
        return {};
    }
    const QByteArrayView read = m_bytes.sliced(m_at, count);
    m_at += count;
    return read;
}

QByteArrayView MovieInput::rest()
{
    return bytes(m_bytes.size() - m_at);
}

QByteArrayView MovieInput::string()
{
    const qsizetype end = m_bytes.indexOf('\0', m_at);
    if (end < 0) {
        fail();
        return {};
    }
    const QByteArrayView read = bytes(end - m_at);
    u8();
    return read;
}

QByteArrayView MovieInput::since(qsizetype from) const
{
    return m_bytes.sliced(from, m_at - from);
}
