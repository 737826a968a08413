.pragma library

// The laser points are picture pixels (1920 x 1080); the crosses are drawn over the video item,
// which shows the whole picture scaled to its own size.

function toScreen(point, pictureWidth, pictureHeight, itemWidth, itemHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return Qt.point(0, 0)
    return Qt.point(point.x * itemWidth / pictureWidth, point.y * itemHeight / pictureHeight)
}

function toPicture(x, y, pictureWidth, pictureHeight, itemWidth, itemHeight) {
    if (itemWidth <= 0 || itemHeight <= 0)
        return Qt.point(0, 0)
    return Qt.point(Math.round(x * pictureWidth / itemWidth),
                    Math.round(y * pictureHeight / itemHeight))
}
