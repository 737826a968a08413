import QtQuick 2.15
import "DashboardLogic.js" as Logic

// The strip left of the video: the camera's pan and tilt (or the insertion unit's or the cutter's
// position, whichever the left joystick drives), the zoom factor, the locator, focus, laser and
// rear camera, easy mode, the joystick assignment, the reel speed and the cutter's power.
Item {
    id: region

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var reel: velk ? velk.reel : null
    readonly property var crawler: velk ? velk.crawler : null
    readonly property var cutter: velk ? velk.cutter : null
    readonly property var capability: velk ? velk.capability : null
    // What the left joystick drives: the camera 0, the insertion unit 1, the cutter 2.
    readonly property int leftJoystick: velk && velk.controlPanel
                                        ? velk.controlPanel.leftJoystickActiveControl : 0
    readonly property bool horizontalCamera: can("cameraHorizontalAvailable")
    readonly property var areas: design.icons.extraAreas
    readonly property real zoomFactor: Logic.combinedZoom(
                                           velk && velk.zoomController
                                           ? velk.zoomController.digitalZoomFactor : 1,
                                           camera ? camera.zoomPosition : 1)
    property real reelSpeed: 0
    property int reelWarning: 0
    readonly property var bars: Logic.reelBars(reelSpeed)
    property alias zoomBox: zoomBoxItem
    property alias forwardBar: forwardFill
    property alias backwardBar: backwardFill

    function can(name) { return Logic.has(capability, name) }
    function onOff(icon, on) { return on ? icon.enabled : icon.disabled }

    width: 129
    height: 576

    Connections {
        target: region.reel
        function onCalculatedReelSpeedChanged(speed) { region.reelSpeed = speed }
        function onCalculatedReelSpeedWarningChanged(level) {
            if (level >= 0 && level <= 2)
                region.reelWarning = level
        }
    }

    Column {
        x: 10
        y: 10
        spacing: 18

        Item {
            objectName: "camPanTilt"
            visible: region.can("cameraPanTiltSupportAvailable") && region.leftJoystick === 0
            width: 109
            height: 109
            Image { anchors.fill: parent; source: region.areas.camPan.background }
            Image {
                anchors.fill: parent
                source: region.horizontalCamera ? region.areas.camPan.rotationH
                                                : region.areas.camPan.rotationV
                rotation: region.camera ? region.camera.pan360Position : 0
                // A horizontal camera tilts to the side of its picture.
                Image {
                    id: tiltPicture
                    objectName: "camPanTiltPosition"
                    anchors.fill: parent
                    source: region.areas.camPan.pos
                    rotation: region.horizontalCamera ? 90 : 0
                    readonly property real shift: region.camera ? region.camera.tiltPosition * 0.32
                                                                : 0
                    transform: Translate {
                        x: region.horizontalCamera ? tiltPicture.shift : 0
                        y: region.horizontalCamera ? 0 : -tiltPicture.shift
                    }
                }
            }
        }
        Item {
            objectName: "insertionPosition"
            visible: region.leftJoystick === 1
            width: 109
            height: 109
            Image { anchors.fill: parent; source: region.areas.insertionPosition.background }
            Image {
                anchors.fill: parent
                source: region.areas.insertionPosition.rotation
                rotation: region.crawler ? region.crawler.insertionRoll : 0
                Image {
                    objectName: "insertionPositionPitch"
                    anchors.fill: parent
                    source: region.areas.insertionPosition.pos
                    transform: Translate {
                        y: region.crawler ? -region.crawler.insertionPitch * 0.60 : 0
                    }
                }
            }
        }
        Item {
            objectName: "cutterPosition"
            visible: region.leftJoystick === 2
            width: 109
            height: 109
            Image { anchors.fill: parent; source: region.areas.camPan.background }
            Image {
                anchors.fill: parent
                source: region.areas.camPan.rotationV
                rotation: region.cutter ? region.cutter.cutterPanPosition : 0
                Image {
                    objectName: "cutterPositionTilt"
                    anchors.fill: parent
                    source: region.areas.camPan.pos
                    transform: Translate {
                        y: region.cutter ? -region.cutter.cutterTiltPosition * 0.32 : 0
                    }
                }
            }
        }
        // Each icon keeps its own cell: a missing device leaves a gap rather than moving the
        // others.
        Item {
            objectName: "statusIcons"
            width: 3 * 34 + 2 * 6
            height: locatorIcon.visible || easyModeBox.visible || rearCameraIcon.visible
                    ? 2 * 34 + 6 : 34
            Rectangle {
                id: zoomBoxItem
                objectName: "zoomBox"
                width: 34
                height: 34
                radius: 5
                color: Logic.zoomBoxActive(region.zoomFactor) ? design.colors.green
                                                              : design.colors.backgroundGrey
                Text {
                    objectName: "zoomBoxText"
                    anchors.centerIn: parent
                    font.bold: true
                    font.pixelSize: 12
                    text: Logic.zoomBoxText(region.zoomFactor)
                }
            }
            Image {
                id: locatorIcon
                objectName: "locatorIcon"
                visible: region.can("cameraAdjustableLocatorAvailable")
                         || region.can("crawlerAdjustableLocatorAvailable")
                y: 40
                width: 34; height: 34
                source: region.onOff(region.areas.locator, region.camera !== null
                                     && region.camera.locatorState)
            }
            Image {
                objectName: "manualFocusIcon"
                visible: region.can("cameraFocusAutoManualAvailable")
                x: 40
                width: 34; height: 34
                source: region.onOff(region.areas.mf, region.camera !== null
                                     && region.camera.focusMode !== 2)
            }
            Rectangle {
                id: easyModeBox
                objectName: "easyModeBox"
                visible: typeof merivane !== "undefined" && merivane.appSettings.easyProjectMode === true
                x: 40; y: 40
                width: 34; height: 34; radius: 5
                color: design.colors.green
                Text { anchors.centerIn: parent; font.bold: true; font.pixelSize: 11; text: "EASY" }
            }
            Image {
                objectName: "laserIcon"
                visible: region.can("cameraLaserAvailable")
                x: 80
                width: 34; height: 34
                source: region.onOff(region.areas.laser, region.camera !== null
                                     && region.camera.laserState)
            }
            Image {
                id: rearCameraIcon
                objectName: "rearCameraIcon"
                visible: region.can("crawlerRearViewCameraAvailable")
                         || region.can("extraLightRearViewCameraAvailable")
                x: 80; y: 40
                width: 34; height: 34
                source: region.onOff(region.areas.camRear, region.camera !== null
                                     && region.camera.activeCamera !== 0)
            }
        }
        Row {
            objectName: "joystickAssignment"
            visible: region.can("crawlerSATAvailable") || region.can("cutterInGeneralAvailable")
            spacing: 6
            Image {
                objectName: "insertionControlIcon"
                visible: region.can("crawlerSATAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.insertionControl, region.leftJoystick === 1)
            }
            Image {
                objectName: "cutterControlIcon"
                visible: region.can("cutterInGeneralAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.cutterControl, region.leftJoystick === 2)
            }
        }
        Item {
            objectName: "reelSpeed"
            // The reel front is there with or without a reel: the capability tells.
            visible: region.can("reelInGeneralAvailable") && !region.can("cutterInGeneralAvailable")
            width: 114
            height: 34
            readonly property color barColor: ["green", "yellow", "red"][region.reelWarning]
            Image { anchors.fill: parent; source: region.areas.crawlerSpeedInfo.enabled }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 5
                color: "white"
                font.pixelSize: 11
                text: typeof formatHelper !== "undefined" ? formatHelper.getSpeedString(region.reelSpeed)
                                                          : region.reelSpeed.toFixed(1)
            }
            Rectangle {
                id: backwardTrack
                x: 0; y: parent.height - 5 - height
                width: parent.width / 2 - 5; height: 8
                color: "grey"; radius: 2; border.color: "black"; border.width: 1
                Rectangle {
                    id: backwardFill
                    objectName: "backwardBar"
                    readonly property real fill: region.bars.backward
                    anchors.right: parent.right
                    height: parent.height
                    width: parent.width * fill / 12
                    color: parent.parent.barColor; border.color: "black"
                }
            }
            Rectangle {
                x: parent.width / 2 + 5; y: parent.height - 5 - height
                width: parent.width / 2 - 5; height: 8
                color: "grey"; radius: 2; border.color: "black"; border.width: 1
                Rectangle {
                    id: forwardFill
                    objectName: "forwardBar"
                    readonly property real fill: region.bars.forward
                    height: parent.height
                    width: parent.width * fill / 12
                    color: parent.parent.barColor; border.color: "black"
                }
            }
        }
        Item {
            objectName: "cutterPower"
            visible: region.can("cutterInGeneralAvailable")
            width: 114
            height: 34
            Image { anchors.fill: parent; source: region.areas.crawlerSpeedInfo.enabled }
            Text {
                objectName: "cutterPowerText"
                anchors.centerIn: parent
                color: "white"
                font.bold: true
                font.pixelSize: 10
                text: "Power: " + (region.cutter ? region.cutter.cutterPowerConsumption : 0).toFixed(2)
                      + " W"
            }
        }
    }
}
