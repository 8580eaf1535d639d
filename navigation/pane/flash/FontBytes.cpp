#include "navigation/pane/flash/FontBytes.h"

#include <QtEndian>

#include <algorithm>

namespace {

template <typename Number> Number fromBig(const QByteArray &bytes, qsizetype at)
{
    uchar big[sizeof(Number)];
    std::copy_n(bytes.constData() + at, sizeof(Number), big);
    return qFromBigEndian<Number>(big);
}

template <typename Number> void appendBig(QByteArray &bytes, Number value)
{
    char big[sizeof(Number)];
    qToBigEndian(value, big);
    bytes.append(big, sizeof(Number));
}

} // namespace

bool FontBytes::holds(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    return at >= 0 && at <= bytes.size() - size;
}

quint16 FontBytes::read16(const QByteArray &bytes, qsizetype at)
{
    return holds(bytes, at, 2) ? fromBig<quint16>(bytes, at) : 0;
}

quint32 FontBytes::read32(const QByteArray &bytes, qsizetype at)
{
    return holds(bytes, at, 4) ? fromBig<quint32>(bytes, at) : 0;
}

void FontBytes::append16(QByteArray &bytes, quint16 value)
{
    appendBig(bytes, value);
}

void FontBytes::append32(QByteArray &bytes, quint32 value)
{
    appendBig(bytes, value);
}

void FontBytes::put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    if (holds(bytes, at, 4))
        qToBigEndian(value, bytes.data() + at);
}
