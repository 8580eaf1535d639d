#pragma once

#include "navigation/pane/flash/movies/MovieInput.h"

// Bit fields read from a movie's input, most significant bit first. The bytes they lie in are
// taken from the input as the fields reach them, so that the input goes on at the next whole
// byte once the fields are read, as the format aligns what follows them.
class MovieBits
{
public:
    explicit MovieBits(MovieInput &input) : m_input(input) {}

    quint32 value(int count);
    void skip(qint64 count);

private:
    MovieInput &m_input;
    quint8 m_byte = 0;
    int m_left = 0;
};
