#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The bytes of a movie's part read from front to back, little-endian as the Flash format has
// them. Reading past the end gives zeros and marks the input failed for good, so that a reader
// reads a whole record and asks once, at its end, whether it was there.
class MovieInput
{
public:
    explicit MovieInput(QByteArrayView bytes) : m_bytes(bytes) {}

    bool failed() const { return m_failed; }
    qsizetype position() const { return m_at; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    // Marks the input failed: what it holds is not what a reader can take.
    void fail();

    quint8 u8();
    quint16 u16();
    quint32 u32();
    QByteArrayView bytes(qsizetype count);
    QByteArrayView rest();
    // A string up to its terminating zero, which is read but left out; one without it fails.
    QByteArrayView string();
    // What was read from from up to here.
    QByteArrayView since(qsizetype from) const;

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_failed = false;
};
