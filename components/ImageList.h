#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// A numbered list of small pictures of one size, shared by the controls that show them.
class ImageList
{
public:
    // Loads the pictures "<prefix>00.png", "<prefix>01.png", … until one is missing.
    explicit ImageList(const QString &prefix);

    QPixmap image(int index) const;
    // An icon that shows one picture normally and another while its item is selected.
    QIcon icon(int normal, int selected) const;

private:
    QList<QPixmap> m_images;
};
