#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace orvane::icons {

// Images of one size addressed by their index, in the order they were added.
class ImageList {
public:
    explicit ImageList(QSize imageSize = QSize(32, 32));

    // The new image's index, or -1 when there is no image to add.
    int add(const QIcon& icon);
    int add(const QPixmap& pixmap);

    int count() const { return static_cast<int>(icons_.size()); }
    QSize imageSize() const { return imageSize_; }
    // The null icon for an index outside the list.
    QIcon icon(int index) const;

private:
    QSize imageSize_;
    QList<QIcon> icons_;
};

// Makes sure an icon theme with icons is in force. Without a desktop session Qt names none, or
// only "hicolor", which holds almost nothing; then an installed theme is chosen, Adwaita first.
void ensureIconTheme();

// The theme's icon of that name; the null icon when the theme has none.
QIcon themeIcon(const QString& name);

// A picture drawn at the size with its pure white pixels made transparent; null when the
// picture does not load.
QPixmap pictureWithTransparentWhite(const QString& picture, QSize size);

// Adds the icon the desktop shows for the path to the list and gives its index, or -1. Icons are
// looked up once per file type, program or icon name and then shared.
int GetFileIconIndex(const QString& path, ImageList& imageList);

}  // namespace orvane::icons
