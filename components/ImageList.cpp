/*
 * Loads a numbered run of pictures once, at construction, and hands them out by index.
 */
#include "components/ImageList.h"

ImageList::ImageList(const QString &prefix)
{
    for (int index = 0;; ++index) {
        // Numbers are padded to two digits: index 7 asks for 07.png, index 12 for 12.png.
        const QPixmap picture(prefix +
                              QStringLiteral("%1.png").arg(index, 2, 10, QLatin1Char('0')));
        if (picture.isNull())
            break;
        m_images << picture;
    }
}

QPixmap ImageList::image(int index) const
{
    // An index outside the list gives a null pixmap.
    return m_images.value(index);
}

QIcon ImageList::icon(int normal, int selected) const
{
    QIcon icon;
    icon.addPixmap(image(normal), QIcon::Normal);
    icon.addPixmap(image(selected), QIcon::Selected);
    return icon;
}
