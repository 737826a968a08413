import QtQuick 2.15
import "LaserCrossMath.js" as CrossMath

// A draggable cross over the video. It follows the measurement's point (picture pixels) and,
// when the operator drags it, writes the point back, scaled to the picture.
Item {
    id: cross

    property point picturePoint: Qt.point(0, 0)
    property int pictureWidth: 1920
    property int pictureHeight: 1080
    property color color: "lime"
    readonly property point centre: Qt.point(x + width / 2, y + height / 2)

    signal dragged(point picturePoint)

    width: 60
    height: 60

    function place() {
        if (!parent)
            return
        var p = CrossMath.toScreen(picturePoint, pictureWidth, pictureHeight, parent.width,
                                   parent.height)
        x = p.x - width / 2
        y = p.y - height / 2
    }

    // The operator let go of the cross at (x, y) of its parent.
    function dropAt(px, py) {
        x = px - width / 2
        y = py - height / 2
        var p = CrossMath.toPicture(px, py, pictureWidth, pictureHeight, parent.width,
                                    parent.height)
        if (p.x !== picturePoint.x || p.y !== picturePoint.y)
            dragged(p)
    }

    onPicturePointChanged: place()
    Component.onCompleted: place()
    // The picture's place is laid out after the cross: it follows.
    Connections {
        target: cross.parent
        function onWidthChanged() { cross.place() }
        function onHeightChanged() { cross.place() }
    }

    Rectangle { anchors.centerIn: parent; width: parent.width; height: 3; color: cross.color }
    Rectangle { anchors.centerIn: parent; width: 3; height: parent.height; color: cross.color }

    MouseArea {
        anchors.fill: parent
        drag.target: cross
        onReleased: cross.dropAt(cross.x + cross.width / 2, cross.y + cross.height / 2)
    }
}
