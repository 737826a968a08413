import QtQuick 2.15
import velk.screens 1.0
import "DashboardLogic.js" as Logic

// Points the camera head at a touched target: the circle stands for pan (angle) and tilt
// (distance from the centre).
Item {
    id: frame

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var capability: velk ? velk.capability : null
    property bool pinSmartCameraFrame: false
    property bool isSmartCameraFrameContaintVisible: true
    readonly property real beamMax: Raster.calcWidth(2)
    readonly property real frameWidth: Raster.calcWidth(9)
    readonly property real cursorAreaWidth: Raster.calcWidth(5)
    readonly property real cursorWidth: Raster.rasterSize / 2
    readonly property real cursorCenter: cursorAreaWidth / 2 - cursorWidth / 2
    property real cursorTargetBeam: 0
    property real cursorTargetRotation: 0
    property real cursorTargetPan: 0
    property real cursorTargetTill: 0
    readonly property bool movementOn: camera !== null && camera.isSmartCameraMovement === true
    readonly property bool horizontal: capability !== null && capability.cameraHorizontalAvailable === true
    property alias touchArea: area
    property alias cursor: cursorItem
    property alias hideTimer: hideTimerItem

    width: frameWidth
    height: cursorAreaWidth
    visible: movementOn
    enabled: movementOn

    // Sends the camera towards the cursor's position.
    function aimAtCursor() {
        var target = Logic.smartCameraTarget(cursorItem.x, cursorItem.y, cursorCenter, cursorWidth,
                                             horizontal)
        cursorTargetBeam = target.beam
        cursorTargetPan = target.pan
        cursorTargetTill = target.tilt
        console.info("Smart camera target: tilt " + target.tilt + ", pan " + target.pan)
        if (camera) {
            camera.tiltPosition = target.tilt
            camera.panPosition = target.pan
        }
    }
    function tapAt(x, y) {
        // A tap centres the cursor on it, even at the edge; only a drag keeps it inside.
        cursorItem.x = x - cursorWidth / 2
        cursorItem.y = y - cursorWidth / 2
        if (camera)
            camera.autoFlipRotationActivated = true
        aimAtCursor()
        showForAWhile()
    }
    // The content goes 2000 to 2002 ms after the last event unless the frame is pinned.
    function showForAWhile() {
        if (camera)
            camera.autoFlipRotationActivated = true
        if (pinSmartCameraFrame)
            return
        isSmartCameraFrameContaintVisible = true
        hideTimerItem.interval = hideTimerItem.interval + 1 >= 2003 ? 2000
                                                                    : hideTimerItem.interval + 1
        hideTimerItem.restart()
    }
    function togglePin() {
        pinSmartCameraFrame = !pinSmartCameraFrame
        isSmartCameraFrameContaintVisible = pinSmartCameraFrame
    }

    Timer {
        id: hideTimerItem
        interval: 2000
        running: true
        onTriggered: {
            if (!frame.pinSmartCameraFrame)
                frame.isSmartCameraFrameContaintVisible = false
        }
    }
    Timer {
        interval: 500
        repeat: true
        running: frame.movementOn && !area.pressed
        onTriggered: {
            if (!frame.camera)
                return
            var at = Logic.smartCameraCursor(frame.camera.tiltPosition, frame.camera.pan360Position,
                                             frame.cursorCenter, frame.beamMax, frame.horizontal)
            cursorItem.x = at.x
            cursorItem.y = at.y
        }
    }
    Connections {
        target: frame.velk ? frame.velk.controlPanel : null
        enabled: frame.movementOn
        function onButtonJoystickLeftChanged() { frame.showForAWhile() }
        function onJoystickLeft_X_changed() { frame.showForAWhile() }
        function onJoystickLeft_Y_changed() { frame.showForAWhile() }
    }

    MouseArea {
        id: area
        objectName: "smartCameraTouchArea"
        x: Raster.calcWidth(2)
        width: frame.cursorAreaWidth
        height: frame.cursorAreaWidth
        drag.target: cursorItem
        drag.minimumX: 0
        drag.maximumX: frame.cursorAreaWidth - frame.cursorWidth
        drag.minimumY: 0
        drag.maximumY: frame.cursorAreaWidth - frame.cursorWidth
        onClicked: frame.tapAt(mouse.x, mouse.y)
        onReleased: {
            if (drag.active)
                frame.aimAtCursor()
        }

        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            visible: frame.isSmartCameraFrameContaintVisible
            source: design.misc.general.smartCameraRotationFrame
        }
        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            visible: frame.isSmartCameraFrameContaintVisible
            source: design.misc.general.smartCameraflipFrame
        }
        Rectangle {
            id: cursorItem
            objectName: "smartCameraCursor"
            x: frame.cursorCenter
            y: frame.cursorCenter
            width: frame.cursorWidth
            height: frame.cursorWidth
            radius: width / 2
            color: "transparent"
            border.color: "red"
            border.width: 5
            visible: frame.isSmartCameraFrameContaintVisible
        }
    }
}
