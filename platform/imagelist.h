#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace platform {

// Pictures of one size, by key (and by 1-based index, as the runtime counts).
class ImageList {
public:
    explicit ImageList(QSize size = QSize(32, 32)) : mSize(size) {}

    QSize size() const { return mSize; }
    int count() const { return int(mItems.size()); }

    // Adds a picture, scaled to the list's size; an SVG file renders crisply at that size.
    void add(const QString& key, const QString& file);
    void add(const QString& key, const QPixmap& picture);

    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    QPixmap image(const QString& key) const;
    QPixmap image(int index) const;
    QIcon icon(const QString& key) const { return QIcon(image(key)); }
    QString key(int index) const;
    int indexOf(const QString& key) const;

private:
    struct Item {
        QString key;
        QPixmap picture;
    };
    QSize mSize;
    QList<Item> mItems;
};

} // namespace platform
