#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Base64 decoded a piece at a time, as the archive tools of that time wrote it: characters
// outside the alphabet (line ends, stray ones) are passed over, and the padding ends the
// content, so nothing after it is decoded. GMime's decoder has not done the same in every
// version (Debian 12's stops at the padding; Debian 13's goes on after it and keeps back a group
// that the padding ends early), and a part must decode to the same bytes on every system, whole
// or a chunk at a time.
class Base64Decoder
{
public:
    // The bytes that input completes.
    QByteArray step(QByteArrayView input);
    // The bytes of a group that the content ended in without its padding.
    QByteArray finish();

private:
    void appendGroupSoFar(QByteArray &out);

    quint32 m_bits = 0;
    int m_count = 0;
    bool m_ended = false;
};
