/*
 * Keeps pictures in insertion order, fits each one to the list's size as it is added, and finds
 * them by a linear search over the keys; an unknown key or index gives an empty picture or text.
 */
#include "imagelist.h"

#include <QIcon>

namespace platform {

void ImageList::add(const QString& key, const QString& file)
{
    add(key, QIcon(file).pixmap(mSize));
}

void ImageList::add(const QString& key, const QPixmap& picture)
{
    // The aspect ratio is kept, so a 64x32 picture becomes 32x16 in a 32x32 list.
    const QPixmap scaled = picture.size() == mSize ? picture
                                                   : picture.scaled(mSize, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation);
    // A known key keeps its index and takes the new picture.
    if (const int i = indexOf(key); i >= 0)
        mItems[i].picture = scaled;
    else
        mItems.append({key, scaled});
}

QPixmap ImageList::image(const QString& key) const
{
    const int i = indexOf(key);
    return i >= 0 ? mItems.at(i).picture : QPixmap();
}

QPixmap ImageList::image(int index) const
{
    return index >= 1 && index <= count() ? mItems.at(index - 1).picture : QPixmap();
}

QString ImageList::key(int index) const
{
    return index >= 1 && index <= count() ? mItems.at(index - 1).key : QString();
}

int ImageList::indexOf(const QString& key) const
{
    for (int i = 0; i < mItems.size(); ++i)
        if (mItems.at(i).key == key)
            return i;
    return -1;
}

} // namespace platform
