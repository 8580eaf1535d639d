#pragma once

// Turns the wheel's angle deltas into whole notches. A mouse wheel sends one notch (120 units)
// at a time; a touchpad sends many small deltas, which add up to a notch before anything
// happens. Turning back takes away what was added.
class WheelNotches
{
public:
    static constexpr int unitsPerNotch = 120;

    // Adds a delta and returns the whole notches it completes, negative when turning back.
    int add(int angleDelta);

private:
    int m_units = 0;
};
