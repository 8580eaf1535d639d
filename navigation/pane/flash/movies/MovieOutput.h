#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The bytes of a movie's part written from front to back, little-endian as the Flash format has
// them.
class MovieOutput
{
public:
    void append8(quint8 value);
    void append16(quint16 value);
    void append32(quint32 value);
    void append(QByteArrayView bytes);
    // Overwrites the 16-bit value written at at, a size or an offset known only later.
    void set16(qsizetype at, quint16 value);

    qsizetype size() const { return m_bytes.size(); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};
