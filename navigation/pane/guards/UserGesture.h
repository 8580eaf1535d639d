#pragma once

#include <QElapsedTimer>

// Remembers the reader's last click or key press in the document, so that a link the reader
// followed can be told from one a script followed on its own.
class UserGesture
{
public:
    // How long after the reader's action a link still counts as followed by the reader.
    static constexpr qint64 windowMs = 1000;

    void record();
    // Whether the reader acted within the window; one action vouches for one link only.
    bool take();

private:
    QElapsedTimer m_since;
};
