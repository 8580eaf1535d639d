#include "shell/FixedBorderRule.h"

namespace {
constexpr Qt::WindowStates sizedByWindowManager = Qt::WindowMaximized | Qt::WindowFullScreen;
}

FixedBorderRule::FixedBorderRule(QSize normalSize) : m_normalSize(normalSize) {}

void FixedBorderRule::programAsked(Qt::WindowStates states)
{
    // Minimizing keeps the size; the state below it still holds.
    if (states & Qt::WindowMinimized)
        return;
    m_awaitingAskedSize = bool(states & sizedByWindowManager);
    m_askedSize = QSize();
}

void FixedBorderRule::sizeGiven(QSize size, Qt::WindowStates states)
{
    const bool ofAskedState = m_askedSize.isValid() && (states & sizedByWindowManager);
    if (!(m_awaitingAskedSize || ofAskedState) || size == m_normalSize)
        return;
    m_askedSize = size;
    m_awaitingAskedSize = false;
}

bool FixedBorderRule::takesBack(QSize size, Qt::WindowStates states) const
{
    const bool normalState = !(states & (sizedByWindowManager | Qt::WindowMinimized));
    return normalState && size != m_normalSize && size != m_askedSize;
}
