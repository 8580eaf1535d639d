#include "navigation/pane/DialogPlacement.h"

QRect DialogPlacement::within(const QSize &requested, const QRect &document, const QRect &workArea)
{
    const QRect visible = document.intersected(workArea);
    const QRect area =
        (visible.isEmpty() ? workArea : visible).adjusted(margin, margin, -margin, -margin);
    const QSize size = requested.boundedTo(area.size()).expandedTo(QSize(1, 1));
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    return placed;
}
