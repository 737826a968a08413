import QtQuick 2.15
import utils 1.0

// The red frame flashed over the video when a photo is taken.
Item {
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: Raster.videoContentWidth
    height: Raster.videoContentHeight
    clip: true

    Rectangle {
        id: frame
        objectName: "photoFlashFrame"
        anchors.fill: parent
        color: "transparent"
        border.color: "red"
        border.width: 3
        visible: false
    }

    Timer {
        id: flashTimer
        interval: 500
        onTriggered: frame.visible = false
    }

    Connections {
        target: Globals
        function onPhotoTaken() {
            frame.visible = true
            flashTimer.restart()
        }
    }
}
