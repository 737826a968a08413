import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.controls 1.0
import velk.screens 1.0

// Optical and digital zoom, the joystick switch and the zoom window's preview. While the
// digital zoom is on, the left joystick pans and tilts the zoom window.
Row {
    id: panel

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var zoomController: velk ? velk.zoomController : null
    readonly property var controlPanel: velk ? velk.controlPanel : null
    readonly property var capability: velk ? velk.capability : null
    readonly property real factor: zoomController ? zoomController.digitalZoomFactor : 1
    readonly property bool hd: velk && velk.uiHelper ? velk.uiHelper.isVersionHd : false
    property bool _savedSmartMovement: false
    property alias digitalZoomSlider: digitalSlider
    property alias cameraZoomSlider: cameraSlider
    property alias joystickSwitch: joystickButton

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }
    function setJoystickZoom(on) {
        if (controlPanel)
            controlPanel.zoomCtrlEnabled = on
    }
    // Opening saves the smart camera movement and switches it off; closing restores it.
    function initJoystickZoomControl(open) {
        if (open) {
            if (camera) {
                _savedSmartMovement = camera.isSmartCameraMovement
                camera.isSmartCameraMovement = false
            }
            setJoystickZoom(factor !== 1.0)
        } else {
            if (camera)
                camera.isSmartCameraMovement = _savedSmartMovement
            setJoystickZoom(false)
        }
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.ZoomPanel" }

    Connections {
        target: panel.controlPanel
        enabled: panel.controlPanel !== null && panel.zoomController !== null
                 && panel.controlPanel.zoomCtrlEnabled
        function onJoystickLeft_X_changed() {
            panel.zoomController.setZoomPanSpeed(panel.controlPanel.joystickLeft_X)
        }
        function onJoystickLeft_Y_changed() {
            panel.zoomController.setZoomTiltSpeed(panel.controlPanel.leftJoystick_Y)
        }
    }

    Slider {
        id: cameraSlider
        objectName: "cameraZoomSlider"
        visible: panel.can("cameraZoomSpeedAvailable")
        width: Raster.rasterSize
        height: Raster.calcHeight(4)
        minimumValue: -100
        maximumValue: 100
        stepSize: 1
        value: 0
        text: tr.txt("CameraZoomSlider", "Camera zoom")
        handleIcon: design.icons.opticalZoom
        valueModifier: function() {
            return panel.camera ? panel.camera.zoomPosition : 0
        }
        extendedValueDigits: panel.camera && panel.camera.zoomPosition > 10 ? 0 : 1
        redValue: panel.camera !== null && panel.camera.zoomPosition > 10
        onValueChanged: {
            if (isSliderPressed && panel.camera)
                panel.camera.zoomSpeed = -value
        }
        onIsSliderPressedChanged: {
            if (isSliderPressed) {
                panel.setJoystickZoom(false)
            } else {
                value = 0
                if (panel.camera)
                    panel.camera.zoomSpeed = 0
            }
        }
    }
    Slider {
        id: digitalSlider
        objectName: "digitalZoomSlider"
        width: Raster.rasterSize
        height: Raster.calcHeight(4)
        minimumValue: 1.0
        maximumValue: 3.0
        stepSize: 0.1
        value: panel.factor
        extendedValueBoxText: " x"
        extendedValueDigits: 1
        text: tr.txt("DigitalZoomSlider", "Digital zoom")
        handleIcon: design.icons.digitalZoom
        onValueChanged: {
            if (!panel.zoomController)
                return
            if (Math.abs(panel.zoomController.digitalZoomFactor - value) > 0.001)
                panel.zoomController.digitalZoomFactor = value
            panel.setJoystickZoom(Math.abs(value - 1.0) > 0.001)
        }
    }
    Column {
        CommandButton {
            id: joystickButton
            objectName: "switchJoystickControl"
            visible: Math.abs(panel.factor - 1.0) > 0.001 && panel.can("cameraPanTiltSupportAvailable")
            commandObject: CommandBase {
                text: tr.txt("switchJoystickControlCameraVsDigital",
                             "Switch\nJoystick\nto\nCamera\nControl")
                icon: design.icons.switchDigitalZoomMode
                hasActiveState: true
                active: panel.controlPanel !== null && panel.controlPanel.zoomCtrlEnabled
                executionEnabled: panel.controlPanel !== null
                function run() {
                    panel.setJoystickZoom(!panel.controlPanel.zoomCtrlEnabled)
                    running = false
                }
            }
        }
        Rectangle {
            id: preview
            objectName: "zoomPreview"
            readonly property real scale: panel.hd ? 0.1 : 0.25
            width: panel.hd ? 192 : 175
            height: panel.hd ? 108 : 142
            color: Qt.rgba(0, 0, 0, 0.75)
            Rectangle {
                objectName: "zoomWindow"
                color: "transparent"
                border.color: design.colors.green
                border.width: 2
                x: panel.zoomController ? panel.zoomController.digitalZoomPos.x * preview.scale : 0
                y: panel.zoomController ? panel.zoomController.digitalZoomPos.y * preview.scale : 0
                width: panel.zoomController ? panel.zoomController.digitalZoomSize.x * preview.scale
                                            : preview.width
                height: panel.zoomController ? panel.zoomController.digitalZoomSize.y * preview.scale
                                             : preview.height
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 16
                    font.bold: true
                    text: panel.factor.toFixed(1) + " x"
                }
            }
        }
    }
}
