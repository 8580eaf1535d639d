#include "navigation/pane/oldengine/MovieInput.h"

#include "navigation/pane/oldengine/MovieBits.h"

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

void MovieInput::skipRect()
{
    MovieBits bits(*this);
    const int count = int(bits.value(5));
    bits.skip(4 * count);
}

void MovieInput::skipMatrix()
{
    MovieBits bits(*this);
    // The scale and the rotation are there when their flag is; the translation always is.
    for (int part = 0; part < 2; ++part) {
        if (bits.value(1))
            bits.skip(2 * bits.value(5));
    }
    bits.skip(2 * bits.value(5));
}

void MovieInput::skipColourTransform()
{
    MovieBits bits(*this);
    const int terms = int(bits.value(1) + bits.value(1));
    bits.skip(4 * terms * bits.value(4));
}

void MovieInput::skipGlyph()
{
    MovieBits bits(*this);
    const int fillBits = int(bits.value(4));
    const int lineBits = int(bits.value(4));
    while (!m_failed) {
        if (bits.value(1)) {
            const bool straight = bits.value(1);
            const int count = int(bits.value(4)) + 2;
            if (!straight)
                bits.skip(4 * count);
            else if (bits.value(1))
                bits.skip(2 * count);
            else
                bits.skip(1 + count);
            continue;
        }
        const quint32 changes = bits.value(5);
        if (changes == 0)
            return;
        // New styles belong to shapes; a glyph with them is not a font's.
        if (changes & 0x10) {
            fail();
            return;
        }
        if (changes & 0x01)
            bits.skip(2 * bits.value(5));
        bits.skip(((changes & 0x02) ? fillBits : 0) + ((changes & 0x04) ? fillBits : 0) +
                  ((changes & 0x08) ? lineBits : 0));
    }
}
