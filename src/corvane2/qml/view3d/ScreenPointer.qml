import QtQuick 2.15

// A lime cross with corner brackets marking a point of the 3D view; it can be dragged and
// gives the ground point under its centre.
Item {
    id: pointer

    property var camera
    property url image: ""
    readonly property real centerX: x + width / 2
    readonly property real centerY: y + height / 2

    signal dragFinished()

    width: 30
    height: 30
    z: 1000
    x: parent ? parent.width / 2 - 0.5 - width / 2 : 0
    y: parent ? parent.height / 2 - 0.5 - height / 2 : 0

    function position() {
        var w = parent ? parent.width : 0
        var h = parent ? parent.height : 0
        return Utils3D.pointScreenToWorldGround(centerX, centerY, camera, w, h)
    }

    Item {
        anchors.fill: parent
        visible: pointer.image.toString() === ""

        Repeater {
            model: [
                { x: 0, y: 14.5, w: 13, h: 1 }, { x: 17, y: 14.5, w: 13, h: 1 },
                { x: 14.5, y: 0, w: 1, h: 13 }, { x: 14.5, y: 17, w: 1, h: 13 },
                { x: 0, y: 0, w: 7, h: 1 }, { x: 0, y: 0, w: 1, h: 7 },
                { x: 23, y: 0, w: 7, h: 1 }, { x: 29, y: 0, w: 1, h: 7 },
                { x: 0, y: 29, w: 7, h: 1 }, { x: 0, y: 23, w: 1, h: 7 },
                { x: 23, y: 29, w: 7, h: 1 }, { x: 29, y: 23, w: 1, h: 7 }
            ]
            Rectangle {
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                color: "lime"
            }
        }
    }
    Image {
        anchors.fill: parent
        visible: pointer.image.toString() !== ""
        source: pointer.image
        fillMode: Image.PreserveAspectFit
    }
    MouseArea {
        anchors.fill: parent
        drag.target: pointer
        drag.minimumX: -pointer.width / 2
        drag.minimumY: -pointer.height / 2
        drag.maximumX: pointer.parent ? pointer.parent.width - pointer.width / 2 : 0
        drag.maximumY: pointer.parent ? pointer.parent.height - pointer.height / 2 : 0
        // A tap is no drag: only a drop moves the point.
        onReleased: {
            if (drag.active)
                pointer.dragFinished()
        }
    }
}
