import QtQuick 2.15

// Layout of the strip left of the video: the position picture of what the left joystick
// drives, the status icons in three columns, the joystick assignment, the reel speed and the
// cutter's power.
Item {
    id: form

    property alias camPanTilt: camPanTiltItem
    property alias camPanTiltBackground: camPanTiltBackgroundItem
    property alias camPanTiltRotation: camPanTiltRotationItem
    property alias camPanTiltPosition: camPanTiltPositionItem
    property alias camPanTiltShift: camPanTiltShiftItem
    property alias insertionPosition: insertionPositionItem
    property alias insertionBackground: insertionBackgroundItem
    property alias insertionRotation: insertionRotationItem
    property alias insertionPitch: insertionPitchItem
    property alias insertionPitchShift: insertionPitchShiftItem
    property alias cutterPosition: cutterPositionItem
    property alias cutterBackground: cutterBackgroundItem
    property alias cutterRotation: cutterRotationItem
    property alias cutterTilt: cutterTiltItem
    property alias cutterTiltShift: cutterTiltShiftItem
    property alias statusIcons: statusIconsItem
    property alias zoomBox: zoomBoxItem
    property alias zoomBoxText: zoomBoxTextItem
    property alias locatorIcon: locatorIconItem
    property alias manualFocusIcon: manualFocusIconItem
    property alias easyModeBox: easyModeBoxItem
    property alias laserIcon: laserIconItem
    property alias rearCameraIcon: rearCameraIconItem
    property alias joystickAssignment: joystickAssignmentItem
    property alias insertionControlIcon: insertionControlIconItem
    property alias cutterControlIcon: cutterControlIconItem
    property alias reelSpeedInfo: reelSpeedItem
    property alias reelSpeedBackground: reelSpeedBackgroundItem
    property alias reelSpeedText: reelSpeedTextItem
    property alias backwardBar: backwardFill
    property alias forwardBar: forwardFill
    property alias cutterPower: cutterPowerItem
    property alias cutterPowerBackground: cutterPowerBackgroundItem
    property alias cutterPowerText: cutterPowerTextItem
    // The reel speed bars' fill, 0 to 12.
    property real backwardBarFill: 0
    property real forwardBarFill: 0

    width: 129
    height: 576

    Column {
        x: 10
        y: 10
        spacing: 18

        Item {
            id: camPanTiltItem
            objectName: "camPanTilt"
            width: 109
            height: 109
            Image { id: camPanTiltBackgroundItem; anchors.fill: parent }
            Image {
                id: camPanTiltRotationItem
                anchors.fill: parent
                Image {
                    id: camPanTiltPositionItem
                    objectName: "camPanTiltPosition"
                    anchors.fill: parent
                    transform: Translate { id: camPanTiltShiftItem }
                }
            }
        }
        Item {
            id: insertionPositionItem
            objectName: "insertionPosition"
            width: 109
            height: 109
            Image { id: insertionBackgroundItem; anchors.fill: parent }
            Image {
                id: insertionRotationItem
                anchors.fill: parent
                Image {
                    id: insertionPitchItem
                    objectName: "insertionPositionPitch"
                    anchors.fill: parent
                    transform: Translate { id: insertionPitchShiftItem }
                }
            }
        }
        Item {
            id: cutterPositionItem
            objectName: "cutterPosition"
            width: 109
            height: 109
            Image { id: cutterBackgroundItem; anchors.fill: parent }
            Image {
                id: cutterRotationItem
                anchors.fill: parent
                Image {
                    id: cutterTiltItem
                    objectName: "cutterPositionTilt"
                    anchors.fill: parent
                    transform: Translate { id: cutterTiltShiftItem }
                }
            }
        }
        // Each icon keeps its own cell: a missing device leaves a gap rather than moving the
        // others.
        Item {
            id: statusIconsItem
            objectName: "statusIcons"
            width: 3 * 34 + 2 * 6
            height: locatorIconItem.visible || easyModeBoxItem.visible || rearCameraIconItem.visible
                    ? 2 * 34 + 6 : 34
            Rectangle {
                id: zoomBoxItem
                objectName: "zoomBox"
                width: 34
                height: 34
                radius: 5
                Text {
                    id: zoomBoxTextItem
                    objectName: "zoomBoxText"
                    anchors.centerIn: parent
                    font.bold: true
                    font.pixelSize: 12
                }
            }
            Image {
                id: locatorIconItem
                objectName: "locatorIcon"
                y: 40
                width: 34; height: 34
            }
            Image {
                id: manualFocusIconItem
                objectName: "manualFocusIcon"
                x: 40
                width: 34; height: 34
            }
            Rectangle {
                id: easyModeBoxItem
                objectName: "easyModeBox"
                x: 40; y: 40
                width: 34; height: 34; radius: 5
                Text { anchors.centerIn: parent; font.bold: true; font.pixelSize: 11; text: "EASY" }
            }
            Image {
                id: laserIconItem
                objectName: "laserIcon"
                x: 80
                width: 34; height: 34
            }
            Image {
                id: rearCameraIconItem
                objectName: "rearCameraIcon"
                x: 80; y: 40
                width: 34; height: 34
            }
        }
        Row {
            id: joystickAssignmentItem
            objectName: "joystickAssignment"
            spacing: 6
            Image {
                id: insertionControlIconItem
                objectName: "insertionControlIcon"
                width: 34; height: 34
            }
            Image {
                id: cutterControlIconItem
                objectName: "cutterControlIcon"
                width: 34; height: 34
            }
        }
        // Two bars of 0 to 12 from the centre: backwards to the left, forwards to the right.
        Item {
            id: reelSpeedItem
            objectName: "reelSpeed"
            width: 114
            height: 34
            Image { id: reelSpeedBackgroundItem; anchors.fill: parent }
            Text {
                id: reelSpeedTextItem
                anchors.horizontalCenter: parent.horizontalCenter
                y: 5
                color: "white"
                font.pixelSize: 11
            }
            Rectangle {
                x: 0; y: parent.height - 5 - height
                width: parent.width / 2 - 5; height: 8
                color: "grey"; radius: 2; border.color: "black"; border.width: 1
                Rectangle {
                    id: backwardFill
                    objectName: "backwardBar"
                    anchors.right: parent.right
                    height: parent.height
                    width: parent.width * form.backwardBarFill / 12
                    border.color: "black"
                }
            }
            Rectangle {
                x: parent.width / 2 + 5; y: parent.height - 5 - height
                width: parent.width / 2 - 5; height: 8
                color: "grey"; radius: 2; border.color: "black"; border.width: 1
                Rectangle {
                    id: forwardFill
                    objectName: "forwardBar"
                    height: parent.height
                    width: parent.width * form.forwardBarFill / 12
                    border.color: "black"
                }
            }
        }
        Item {
            id: cutterPowerItem
            objectName: "cutterPower"
            width: 114
            height: 34
            Image { id: cutterPowerBackgroundItem; anchors.fill: parent }
            Text {
                id: cutterPowerTextItem
                objectName: "cutterPowerText"
                anchors.centerIn: parent
                color: "white"
                font.bold: true
                font.pixelSize: 10
            }
        }
    }
}
