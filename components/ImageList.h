#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// A numbered list of small pictures of one size, shared by the controls that show them. Each
// picture may come in larger sizes too, for scaled screens: a control then draws it from the
// nearest size at or above what the screen needs, never enlarged.
class ImageList
{
public:
    // Loads the pictures "<prefix>00.png", "<prefix>01.png", … until one is missing, and their
    // larger sizes "<prefix><size>/00.png", … from the folders named by their size in pixels.
    explicit ImageList(const QString &prefix);

    // The picture at its own size.
    QPixmap image(int index) const;
    // An icon that shows one picture normally and another while its item is selected.
    QIcon icon(int normal, int selected) const;

private:
    // Each picture in all its sizes, the smallest first.
    QList<QList<QPixmap>> m_images;
};
