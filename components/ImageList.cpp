/*
 * Loads a numbered run of pictures into memory once, in the constructor, and afterwards hands them
 * out by index. Each entry holds the base picture first and its larger versions after it, an order
 * that both lookups rely on.
 */
#include "components/ImageList.h"

#include <QDir>

#include <algorithm>

namespace {
// Pads to two digits: 7 gives "07.png", while 100 stays "100.png".
QString fileName(int index)
{
    return QStringLiteral("%1.png").arg(index, 2, 10, QLatin1Char('0'));
}
} // namespace

ImageList::ImageList(const QString &prefix)
{
    QList<int> largerSizes;
    for (const QString &folder : QDir(prefix).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int size = folder.toInt(&number);
        if (number)
            largerSizes << size;
    }
    // The folder listing is not in numeric order: as text, "128" would come before "32".
    std::sort(largerSizes.begin(), largerSizes.end());
    for (int index = 0;; ++index) {
        const QPixmap picture(prefix + fileName(index));
        if (picture.isNull())
            break;
        QList<QPixmap> sizes{picture};
        for (int size : largerSizes) {
            const QPixmap larger(prefix + QString::number(size) + '/' + fileName(index));
            if (!larger.isNull())
                sizes << larger;
        }
        m_images << sizes;
    }
}

QPixmap ImageList::image(int index) const
{
    // An index out of range yields a null pixmap, because both lookups fall back to an empty
    // value.
    return m_images.value(index).value(0);
}

QIcon ImageList::icon(int normal, int selected) const
{
    QIcon icon;
    for (const QPixmap &size : m_images.value(normal))
        icon.addPixmap(size, QIcon::Normal);
    for (const QPixmap &size : m_images.value(selected))
        icon.addPixmap(size, QIcon::Selected);
    return icon;
}
