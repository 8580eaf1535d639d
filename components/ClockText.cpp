#include "components/ClockText.h"

QString ClockText::of(const QTime &time)
{
    // Built from numbers, not a locale's format, so no locale can add a date or AM/PM.
    const auto twoDigits = [](int value) {
        return QString::number(value).rightJustified(2, '0');
    };
    return twoDigits(time.hour()) + ':' + twoDigits(time.minute()) + ':' + twoDigits(time.second());
}
