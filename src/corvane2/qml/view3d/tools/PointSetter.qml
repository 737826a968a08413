import QtQuick 2.15

// A marker on the 3D view that keeps its point on the ground while the camera moves and can be
// dragged; after a drag its centre is where it was dropped. With an image it shows the image
// while it can be dragged, else the cross.
Item {
    id: setter

    property var access: null
    property var groundPoint: Qt.vector3d(0, 0, 0)
    property color color: "lime"
    property bool draggable: true
    property url image: ""
    readonly property bool imageShown: draggable && image.toString() !== ""

    signal dragFinished()

    width: 30
    height: 30
    z: 30

    // The pixel centre of the marker in its parent.
    function centre() {
        return Qt.point(x + width / 2, y + height / 2)
    }
    function moveTo(px, py) {
        x = px - width / 2
        y = py - height / 2
    }
    function rememberGround() {
        if (access) {
            var c = centre()
            groundPoint = access.copy(access.groundPoint(c.x, c.y))
        }
    }
    function placeAtWorld(point) {
        groundPoint = point
        follow()
    }
    function follow() {
        if (!access || area.drag.active)
            return
        var p = access.toScreen(groundPoint)
        moveTo(p.x, p.y)
    }

    Connections {
        target: setter.access ? setter.access.camera : null
        ignoreUnknownSignals: true
        function onPositionChanged() { setter.follow() }
        function onViewCenterChanged() { setter.follow() }
        function onUpVectorChanged() { setter.follow() }
    }

    Item {
        anchors.fill: parent
        visible: !setter.imageShown
        Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: setter.color }
        Rectangle { anchors.centerIn: parent; width: 1; height: parent.height; color: setter.color }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: setter.color
            border.width: 1
        }
    }
    // The cursor's tip on the marker's centre, as the node selection shows it.
    Image {
        objectName: "setterImage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: -height / 3
        width: 40
        fillMode: Image.PreserveAspectFit
        visible: setter.imageShown
        source: setter.image
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: setter.draggable
        drag.target: setter
        onReleased: {
            setter.rememberGround()
            setter.dragFinished()
        }
    }
}
