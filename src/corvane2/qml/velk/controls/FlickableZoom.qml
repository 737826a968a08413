import QtQuick 2.15
import velk.screens 1.0

// The holder of the live video, which screens move into their video containers. Zoomed in, the
// picture grows by `digitalZoomFactor` and can be panned within its bounds; a double tap goes
// back to the whole picture.
Flickable {
    id: flickable

    property real digitalZoomFactor: 1.0
    // The item shown, at its unzoomed size.
    property Item zoomedItem: {
        var children = contentItem.children
        for (var i = 0; i < children.length; ++i) {
            if (children[i] !== touchArea)
                return children[i]
        }
        return null
    }

    width: Raster.videoContentWidth
    height: Raster.videoContentHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentWidth: (zoomedItem ? zoomedItem.width : width) * digitalZoomFactor
    contentHeight: (zoomedItem ? zoomedItem.height : height) * digitalZoomFactor
    interactive: digitalZoomFactor > 1.0

    onDigitalZoomFactorChanged: {
        if (zoomedItem) {
            zoomedItem.transformOrigin = Item.TopLeft
            zoomedItem.scale = digitalZoomFactor
        }
        // Keep the centre of the view where it was, within the new bounds.
        returnToBounds()
        contentX = Math.max(0, Math.min(contentX, contentWidth - width))
        contentY = Math.max(0, Math.min(contentY, contentHeight - height))
    }

    // Over the picture; a drag still pans, the flickable takes it from here.
    MouseArea {
        id: touchArea
        anchors.fill: parent
        z: 1
        onDoubleClicked: {
            flickable.digitalZoomFactor = 1.0
            if (flickable.parent)
                flickable.parent.z = -1
        }
    }
}
