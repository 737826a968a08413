import QtQuick 2.15
import Tavrin.UiTools 1.0
import screens.gallerybase 1.0

// One page of the preview: the page's picture, as large as fits, its proportions kept; pinched
// it zooms like a gallery photo.
GalleryViewItem {
    id: page

    property string source: ""
    readonly property bool zoomed: flickable.contentWidth > width + 0.5
                                   || flickable.contentHeight > height + 0.5
    property Item _picture: null
    readonly property int status: _picture ? _picture.status : Image.Null

    UrlHelper { id: urls }

    delegate: Item {
        // The sheet of paper under the page's drawing.
        Rectangle {
            anchors.centerIn: picture
            width: picture.paintedWidth
            height: picture.paintedHeight
            color: "white"
        }
        Image {
            id: picture
            objectName: "planPage"
            anchors.fill: parent
            anchors.margins: 10
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: false
            sourceSize.width: page.width
            sourceSize.height: page.height
            source: page.source === "" ? "" : urls.fromLocalFile(page.source)
            Component.onCompleted: page._picture = picture
        }
    }
}
