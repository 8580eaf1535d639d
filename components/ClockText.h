#pragma once

#include <QString>
#include <QTime>

// What the clock bar shows for a moment: "hh:mm:ss" on a 24-hour clock, never a date.
class ClockText
{
public:
    static constexpr int length = 8;

    static QString of(const QTime &time);
};
