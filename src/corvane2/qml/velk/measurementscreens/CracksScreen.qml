import QtQuick 2.15
import QtQuick.Controls 2.15
import velk.controls 1.0 as Shell
import velk.screens 1.0
import "../../utils"
import "../measurement/components"
import "../measurement/components/GestureLogic.js" as Gestures

// Crack width: the crack calibration finds the millimetres per picture pixel from the two laser
// spots; the photo assistant item then measures the crack between two clicks.
MeasurementScreenFormBase {
    id: screen

    property var calibration: typeof Velk !== "undefined" && Velk ? Velk.cracksCalibration : null
    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    // Picture (signal) pixels per pixel of the item: the item measures in its own pixels.
    property int pictureWidth: 1920
    property int pictureHeight: 1080
    // The item draws over the picture's place, not the whole screen.
    readonly property real signalScale: screenshotArea.width > 0
                                        ? pictureWidth / screenshotArea.width : 1
    readonly property int calibrationState: calibration ? calibration.cracksCalibrationState : 0
    readonly property bool calibrated: calibrationState === 4
    readonly property bool serviceMode: calibration ? calibration.isVelkServiceDebug : false
    readonly property bool playEnabled: calibrationState === 2 || calibrationState === 3
                                        || calibrationState === 5 || calibrationState === 4
                                        || (calibration && (calibration.calibrationLaserState === 2
                                                            || calibration.calibrationLaserState === 4))
    readonly property bool autoEnabled: calibrationState === 0 || calibrationState === 4
                                        || calibrationState === 5 || calibrationState === 3
    readonly property bool okEnabled: calibrated
    // The millimetres per item pixel last handed to the item (0: none yet).
    property real handedCalibration: 0
    readonly property alias cross1: cross1
    readonly property alias cross2: cross2
    readonly property alias focusPanel: focusPanelItem
    readonly property alias lightLaserPanel: lightLaserPanelItem
    readonly property alias exposurePanel: exposurePanelItem
    // A camera without selectable focus waits for the operator to focus by speed or pulse.
    readonly property bool focusOffered: can("cameraFocusAutoManualAvailable")
                                         || can("cameraFocusSpeedAvailable")
                                         || can("cameraFocusPulseAvailable")

    caption: tr.txt("CracksScreen", "Crack")
    cacheable: false
    clicksEnabled: calibrated
    renderItem.iWantToMeasure: "CrackWidth"
    measurementValueConverted: Units.roundValues(
                                       Gestures.fromMillimetres(renderItem.measure1, unit), unit)
    overlayContent: "CRACK: " + measurementValueConverted + " " + displayUnit

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }

    // The side panels over the picture, one open at a time, and none with a popup of the column.
    function toggleSidePanel(panel) {
        var open = !panel.visible
        commandColumn.closePanels()
        for (var p of [focusPanelItem, lightLaserPanelItem, exposurePanelItem])
            p.visible = false
        panel.visible = open
    }

    function handCalibration() {
        // Only a usable scale: 0 would make the item calibrate from its own two points.
        if (!calibration || !(calibration.mmxPixel > 0))
            return
        handedCalibration = calibration.mmxPixel * signalScale
        renderItem.requestCameraCalibration(handedCalibration)
    }

    function play() {
        if (!playEnabled || !calibration)
            return
        if (calibrationState === 2)
            calibration.focusReady()
        if (calibration.calibrationLaserState === 2)
            calibration.calibrationLaserState = 3
        else if (calibration.calibrationLaserState === 4)
            calibration.calibrationLaserState = 5
        if (calibrationState === 3)
            calibration.laserPositionReady()
        if (calibrationState === 5 || calibrationState === 4)
            calibration.startCalibration()
    }

    function toggleAuto() {
        if (!autoEnabled || !calibration)
            return
        calibration.autoCalibrationState = !calibration.autoCalibrationState
        calibration.startCalibration()
    }

    function ok() {
        if (!okEnabled)
            return
        finish({ measurement: String(measurementValueConverted), unit: unit })
    }

    onSignalScaleChanged: handCalibration()
    Component.onCompleted: handCalibration()
    Component.onDestruction: {
        if (calibration)
            calibration.stopCalibration()
    }

    Connections {
        target: screen.calibration
        ignoreUnknownSignals: true
        function onMmxPixelChanged() { screen.handCalibration() }
        function onLaserPoint1Changed() { cross1.picturePoint = screen.calibration.laserPoint1 }
        function onLaserPoint2Changed() { cross2.picturePoint = screen.calibration.laserPoint2 }
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CracksScreen" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.CrackCommandPanel" }

    Item {
        id: crossLayer
        parent: screen.screenshotArea
        anchors.fill: parent
        visible: !screen.calibrated
        LaserCross {
            id: cross1
            objectName: "cross1"
            pictureWidth: screen.pictureWidth
            pictureHeight: screen.pictureHeight
            onDragged: screen.calibration.laserPoint1 = picturePoint
        }
        LaserCross {
            id: cross2
            objectName: "cross2"
            pictureWidth: screen.pictureWidth
            pictureHeight: screen.pictureHeight
            onDragged: screen.calibration.laserPoint2 = picturePoint
        }
    }

    Rectangle {
        id: focusPanelItem
        objectName: "focusPanel"
        x: Raster.rasterSize
        // Level with its button, one row higher in the service mode without the auto button.
        y: Raster.calcHeight(screen.serviceMode ? 3 : 4)
        z: 3
        visible: false
        color: "#d0202020"
        width: focusControls.width
        height: focusControls.height
        Shell.FocusPanel { id: focusControls }
    }
    Rectangle {
        id: lightLaserPanelItem
        objectName: "lightLaserPanel"
        x: Raster.rasterSize
        y: Raster.calcHeight(1)
        z: 3
        visible: false
        color: "#d0202020"
        width: Math.max(lights.width, laser.width) + 16
        height: lights.height + laser.height + 24
        Column {
            x: 8
            y: 8
            spacing: 8
            Shell.LightPanel { id: lights; camera: screen.camera }
            Shell.LaserControl { id: laser; camera: screen.camera }
        }
    }
    Rectangle {
        id: exposurePanelItem
        objectName: "exposurePanel"
        anchors { right: parent.right; rightMargin: Raster.rasterSize; top: parent.top }
        z: 3
        visible: false
        color: "#d0202020"
        width: exposureControls.width + 16
        height: exposureControls.height + 16
        Shell.AutoExposurePanel {
            id: exposureControls
            anchors.centerIn: parent
            visible: exposurePanelItem.visible
            camera: screen.camera
            capability: screen.capability
        }
    }

    MeasurementCommandColumn {
        id: commandColumn
        screen: screen
        context: "Velk.Corvane.App.CrackCommandPanel"
        okKey: "OKCrackMeasurement"
        cancelKey: "CancelCrackMeasurement"
        showMeshStyle: false
        showPipeDiameter: false
        okEnabled: screen.okEnabled
        onOk: screen.ok()
        leftButtons: [
            Shell.CommandButton {
                objectName: "playButton"
                text: panelTr.txt("PlayCalibration", "Play\ncalibration")
                enabled: screen.playEnabled
                onClicked: screen.play()
            },
            Shell.CommandButton {
                objectName: "autoButton"
                visible: !screen.serviceMode
                text: panelTr.txt("AutoCalibrationOnOff", "Auto Calibration On/Off")
                enabled: screen.autoEnabled
                checked: screen.calibration ? screen.calibration.autoCalibrationState : false
                onClicked: screen.toggleAuto()
            },
            Shell.CommandButton {
                objectName: "focusButton"
                text: panelTr.txt("FocusPopup", "Focus\nPopup")
                icon: design.icons.focus
                enabled: screen.focusOffered && screen.camera !== null
                checked: focusPanelItem.visible
                onClicked: screen.toggleSidePanel(focusPanelItem)
            },
            Shell.CommandButton {
                objectName: "lightLaserButton"
                text: panelTr.txt("CameraLightLaserControlPopup", "Light\nLaser\nControl\nPopup")
                icon: design.icons.buttonPopupLightLaser
                enabled: screen.camera !== null
                checked: lightLaserPanelItem.visible
                onClicked: screen.toggleSidePanel(lightLaserPanelItem)
            }
        ]
        Shell.CommandButton {
            objectName: "redrawButton"
            enabled: true
            text: panelTr.txt("RedrawCrackMeasurement", "Redraw (clear points)")
            onClicked: screen.renderItem.clearMeasurementPoints()
        }
        Shell.CommandButton {
            objectName: "exposureButton"
            text: panelTr.txt("Exposure", "Exposure\nsettings")
            enabled: screen.camera !== null
            checked: exposurePanelItem.visible
            onClicked: screen.toggleSidePanel(exposurePanelItem)
        }
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: parent.width / 2
        Text {
            objectName: "infoHeader"
            color: "white"
            style: Text.Outline
            styleColor: "black"
            text: screen.serviceMode
                  ? (screen.calibration ? screen.calibration.headerMeasurementText : "")
                  : panelTr.txt("CrackMeasurementValue", "Crack measurement: ")
                    + screen.measurementValueConverted + " " + screen.displayUnit
        }
        Text {
            objectName: "infoBody"
            color: "white"
            style: Text.Outline
            styleColor: "black"
            wrapMode: Text.WordWrap
            width: parent.width
            text: screen.calibration ? screen.calibration.bodyMeasurementText : ""
        }
        ProgressBar {
            objectName: "progress"
            visible: !screen.calibrated
            width: parent.width
            from: 0
            to: 100
            value: screen.calibration ? screen.calibration.measurementProgressBar : 0
        }
    }
}
