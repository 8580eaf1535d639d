#include "navigation/pane/reading/WheelNotches.h"

int WheelNotches::add(int angleDelta)
{
    m_units += angleDelta;
    const int notches = m_units / unitsPerNotch;
    m_units -= notches * unitsPerNotch;
    return notches;
}
