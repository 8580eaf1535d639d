#include "navigation/pane/flash/movies/MovieOutput.h"

#include <QtEndian>

void MovieOutput::append8(quint8 value)
{
    m_bytes.append(char(value));
}

void MovieOutput::append16(quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    m_bytes.append(little, 2);
}

void MovieOutput::append32(quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    m_bytes.append(little, 4);
}

void MovieOutput::append(QByteArrayView bytes)
{
    m_bytes.append(bytes);
}

void MovieOutput::set16(qsizetype at, quint16 value)
{
    qToLittleEndian(value, m_bytes.data() + at);
}
