#include "navigation/pane/guards/UserGesture.h"

void UserGesture::record()
{
    m_since.start();
}

bool UserGesture::take()
{
    const bool recent = m_since.isValid() && m_since.elapsed() <= windowMs;
    m_since.invalidate();
    return recent;
}
