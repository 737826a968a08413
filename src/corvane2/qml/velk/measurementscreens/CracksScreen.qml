import QtQuick 2.15
import QtQuick.Controls 2.15
import velk.controls 1.0 as Shell
import "../../utils"
import "../measurement/components"
import "../measurement/components/GestureLogic.js" as Gestures

// Crack width: the crack calibration finds the millimetres per picture pixel from the two laser
// spots; the photo assistant item then measures the crack between two clicks.
MeasurementScreenFormBase {
    id: screen

    property var calibration: typeof Velk !== "undefined" && Velk ? Velk.cracksCalibration : null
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

    caption: tr.txt("CracksScreen", "Crack")
    cacheable: false
    clicksEnabled: calibrated
    renderItem.iWantToMeasure: "CrackWidth"
    measurementValueConverted: Units.roundValues(
                                       Gestures.fromMillimetres(renderItem.measure1, unit), unit)
    overlayContent: "CRACK: " + measurementValueConverted + " " + displayUnit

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

    MeasurementCommandColumn {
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
            }
        ]
        Shell.CommandButton {
            objectName: "redrawButton"
            enabled: true
            text: panelTr.txt("RedrawCrackMeasurement", "Redraw (clear points)")
            onClicked: screen.renderItem.clearMeasurementPoints()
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
