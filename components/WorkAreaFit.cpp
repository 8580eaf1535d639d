#include "components/WorkAreaFit.h"

#include <algorithm>

QSize WorkAreaFit::size(QSize design, const QRect &workArea, const QMargins &frame)
{
    const QSize room = workArea.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    return design.boundedTo(room);
}

QPoint WorkAreaFit::topLeft(const QRect &frameGeometry, const QRect &workArea)
{
    const auto within = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {within(frameGeometry.x(), frameGeometry.width(), workArea.x(), workArea.width()),
            within(frameGeometry.y(), frameGeometry.height(), workArea.y(), workArea.height())};
}
