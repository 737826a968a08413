import QtQuick 2.15

// One floor of the building in the front view: a line across the view at the floor's height and
// a label with its number and height.
Item {
    id: floor

    property var camera: null
    property int floorIndex: 0
    property real floorHeight: 0
    property bool frontView: false
    property real viewWidth: parent ? parent.width : 0
    property real viewHeight: parent ? parent.height : 0
    property real screenY: 0
    property bool positionKnown: false
    // To the millimetre: a sum of decimals such as 1.1 + 2.2 would read 3.3000000000000003.
    readonly property string label: "Floor" + floorIndex + " (" + Math.round(floorHeight * 1000) / 1000
                                    + "m)"

    function project() {
        if (!camera || typeof Utils3D === "undefined" || viewWidth <= 0 || viewHeight <= 0) {
            positionKnown = false
            return
        }
        var p = Utils3D.pointWorldToScreen(camera, Qt.vector3d(0, floorHeight, 0), viewWidth,
                                           viewHeight)
        positionKnown = isFinite(p.y)
        screenY = p.y
    }

    anchors.fill: parent
    visible: frontView && positionKnown

    onFloorHeightChanged: project()
    onCameraChanged: project()
    onViewWidthChanged: project()
    onViewHeightChanged: project()
    Component.onCompleted: project()

    Connections {
        target: floor.camera
        ignoreUnknownSignals: true
        function onCameraProjectionChanged() { floor.project() }
        function onPositionChanged() { floor.project() }
        function onViewCenterChanged() { floor.project() }
        function onProjectionMatrixChanged() { floor.project() }
    }

    Rectangle {
        objectName: "floorLine"
        x: 0
        y: floor.screenY - height / 2
        width: floor.width
        height: 3
        color: "blue"
        opacity: 0.3
    }
    Rectangle {
        objectName: "floorLabel"
        x: 5
        y: floor.screenY - height / 2
        width: text.width + 10
        height: text.height + 10
        radius: 10
        color: "lightgrey"
        border.color: "black"
        border.width: 1
        Text {
            id: text
            x: 5
            y: 5
            font.pointSize: 10
            text: floor.label
        }
    }
}
