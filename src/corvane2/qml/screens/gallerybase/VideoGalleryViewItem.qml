import QtQuick 2.15
import Tavrin.UiTools 1.0

// One video of the player's list: its thumbnail on a zoomable page, shown while nothing plays.
GalleryViewItem {
    id: page

    property string fullFileName: ""
    property var videoObject: null

    function getFullFileName() { return fullFileName }
    function getObject() { return videoObject }

    UrlHelper { id: urls }

    delegate: Image {
        fillMode: Image.PreserveAspectFit
        smooth: true
        cache: false
        asynchronous: true
        source: page.fullFileName !== ""
                ? "image://VideoThumbnailImageProvider/"
                  + urls.fromLocalFileCaseInsensitive(page.fullFileName)
                : ""
    }
}
