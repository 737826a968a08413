import QtQuick 2.15
import QtQuick.Controls 2.15
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../measurement/components/GestureLogic.js" as Gestures

// The screen of a laser diameter measurement (three points or one point): the live picture
// with two crosses over the laser spots, the measurement's texts and progress, start, and OK
// with the diameter once a run has succeeded.
ScreenBase {
    id: screen

    // The measurement object and the names of its state and result properties.
    property var measurement: null
    property string stateProperty: "diameter3PointsLaserState"
    property string resultProperty: "diameterMM3PointsLaser"
    // Three-point: the screen starts the run on its first entry.
    property bool startsRunOnEntry: true
    property string infoBoxContext: "Velk.Corvane.App.Diameter3PointsLaserInfoBox"
    property string commandPanelContext: "Velk.Corvane.App.Diameter3PointsLaserCommandPanel"
    property string unit: typeof formatHelper !== "undefined"
                          && formatHelper.distanceUnitString() !== "m" ? "inch" : "mm"
    property var zoomController: typeof Velk !== "undefined" && Velk ? Velk.zoomController : null
    // The overlay's free text element and the screen manager; stand-ins in tests.
    property var freeText: typeof VideoOverlayElementListModel !== "undefined"
                           && VideoOverlayElementListModel ? VideoOverlayElementListModel.freeText
                                                           : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property var reel: typeof Velk !== "undefined" && Velk && Velk.reel ? Velk.reel : null
    // One-point: the skid selection; its choices and the current skid.
    property var skidChoices: []
    readonly property int skidType: measurement && measurement.skidType !== undefined
                                    ? measurement.skidType : -1
    property var measurementResult: undefined
    // True when opened from the live view, false from the observation entry.
    property bool freeMeasurement: true
    // True once the current run ended with a diameter; a failed run leaves OK disabled.
    property bool succeeded: false
    property bool _entered: false
    readonly property int measurementState: measurement ? measurement[stateProperty] : -1
    readonly property bool startEnabled: measurementState === 1 || measurementState === 4
    readonly property bool okEnabled: measurementState === 4 && succeeded
    readonly property alias cross1: cross1
    readonly property alias cross2: cross2
    readonly property alias videoArea: videoArea
    readonly property alias skidPanel: skidPanel
    readonly property alias distancePanel: distancePanel
    readonly property alias focusPanel: focusPanel
    readonly property alias lightLaserPanel: lightLaserPanel
    readonly property alias measurementPanel: measurementPanel
    readonly property alias screenshotArea: screenshotArea
    readonly property real diameter: measurement ? measurement[resultProperty] : 0

    cacheable: false

    Translator { id: infoTr; translationClassName: screen.infoBoxContext }
    Translator { id: panelTr; translationClassName: screen.commandPanelContext }

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }

    // The popups of the left column, one open at a time.
    function togglePanel(panel) {
        var open = !panel.visible
        closePanels()
        if (panel === measurementPanel)
            measurementPanel.expanded = open
        else
            panel.visible = open
    }

    function closePanels() {
        var panels = [distancePanel, focusPanel, lightLaserPanel]
        for (var i = 0; i < panels.length; ++i)
            panels[i].visible = false
        measurementPanel.expanded = false
        skidPanel.close()
    }

    // A measurement photo of a free measurement belongs to no observation: it goes with the
    // screen.
    function dropMeasurementPhoto(always) {
        if (always || freeMeasurement)
            Globals.measurementPhoto = undefined
    }

    // The observation hands its field's unit, which may also be cm, m or ft: the value goes back
    // in that unit, to about a millimetre.
    function displayValue(mm) {
        var value = Gestures.fromMillimetres(mm, unit)
        var decimals = 0
        if (unit === "inch")
            decimals = 2
        else if (unit === "cm")
            decimals = 1
        else if (unit === "m" || unit === "ft")
            decimals = 3
        return value.toFixed(decimals)
    }

    function unitText() {
        return unit === "inch" ? "\"" : unit
    }

    function showOverlayText() {
        if (!freeText)
            return
        freeText.text = "DIAMETER: " + displayValue(diameter) + " " + unitText()
        freeText.timeoutDisabled = true
        freeText.visible = true
    }

    function hideOverlayText() {
        if (!freeText)
            return
        freeText.visible = false
        freeText.text = ""
        freeText.timeoutDisabled = false
    }

    function enter() {
        // The full-stop and remote-control boxes are seen where the operator is.
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        // The live video is drawn under the crosses, so a photo of the measurement shows both.
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
        if (zoomController) {
            zoomController.resetDigitalZoom()
            zoomController.resetOpticalZoom()
        }
        if (!_entered && startsRunOnEntry && measurement)
            measurement[stateProperty] = 0
        _entered = true
        showOverlayText()
    }

    function leave() {
        if (zoomController) {
            zoomController.restoreDigitalZoom()
            zoomController.restoreOpticalZoom()
        }
        // The photo of the measurement keeps the diameter on the video.
        if (!screens || screens.ongoingScreenKey !== "Observation::PhotoManagementScreen")
            hideOverlayText()
        closePanels()
    }

    function chooseSkid(type) {
        if (measurement)
            measurement.skidType = type
    }

    function start() {
        if (!startEnabled)
            return
        succeeded = false
        measurement[stateProperty] = 2
    }

    function ok() {
        if (!okEnabled)
            return
        result = Number(displayValue(measurement[resultProperty]))
        measurementResult = result
        dropMeasurementPhoto(false)
        if (!freeMeasurement)
            Globals.publishMeasurement(result)
        if (screens)
            screens.close()
    }

    function cancel() {
        result = undefined
        dropMeasurementPhoto(true)
        if (screens)
            screens.close()
    }

    onDiameterChanged: if (_entered && freeText && freeText.visible) showOverlayText()

    Connections {
        target: screen.measurement
        ignoreUnknownSignals: true
        function onUpdateBodyText() {
            screen.succeeded = true
            var unitText = screen.unit === "inch" ? "\"" : screen.unit
            screen.measurement.bodyMeasurementText =
                    infoTr.txt("MeasureSuccessfullyFinished", "Successfully finished") + ", "
                    + infoTr.txt("MeasureDiameter", "Diameter") + ": "
                    + screen.displayValue(screen.measurement[screen.resultProperty]) + " "
                    + unitText
        }
        function onLaserPoint1Changed() { cross1.picturePoint = screen.measurement.laserPoint1 }
        function onLaserPoint2Changed() { cross2.picturePoint = screen.measurement.laserPoint2 }
    }

    onMeasurementStateChanged: {
        if (measurementState === 0 || measurementState === 2)
            succeeded = false
    }

    Component.onDestruction: {
        if (measurement)
            measurement[stateProperty] = 5
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = false
        }

        Item {
            id: videoArea
            objectName: "videoArea"
            anchors.fill: parent

            // The picture's place on the screen: the crosses are scaled to it, and a photo of
            // the measurement shows it with the crosses, without the popups.
            ScreenshotArea {
                id: screenshotArea
                objectName: "screenshotArea"
                anchors.verticalCenter: parent.verticalCenter

                Item {
                    id: videoHolder
                    objectName: "videoHolder"
                    anchors.fill: parent
                }
                LaserCross {
                    id: cross1
                    objectName: "cross1"
                    onDragged: screen.measurement.laserPoint1 = picturePoint
                }
                LaserCross {
                    id: cross2
                    objectName: "cross2"
                    onDragged: screen.measurement.laserPoint2 = picturePoint
                }
            }

            SelectionPanel {
                id: skidPanel
                objectName: "skidPanel"
                anchors { left: parent.left; top: parent.top }
                choices: screen.skidChoices
                current: screen.skidType
                onChosen: screen.chooseSkid(type)
            }

            MeasurementPanel {
                id: measurementPanel
                objectName: "measurementPanel"
                anchors { left: parent.left; top: parent.top }
                freeMeasurement: screen.freeMeasurement
                screenshotArea: screenshotArea
            }

            DistanceCountersPanel {
                id: distancePanel
                objectName: "distancePanel"
                anchors { left: parent.left; top: parent.top }
                visible: false
                width: 300
                height: 90
                reel: screen.reel
            }

            Rectangle {
                id: focusPanel
                objectName: "focusPanel"
                anchors { left: parent.left; top: parent.top }
                visible: false
                color: "#d0202020"
                width: focus.width + 16
                height: focus.height + 16
                FocusPanel {
                    id: focus
                    anchors.centerIn: parent
                }
            }

            Rectangle {
                id: lightLaserPanel
                objectName: "lightLaserPanel"
                anchors { left: parent.left; top: parent.top }
                visible: false
                color: "#d0202020"
                width: Math.max(lights.width, laser.width) + 16
                height: lights.height + laser.height + 24
                Column {
                    anchors { left: parent.left; top: parent.top; margins: 8 }
                    spacing: 8
                    LightPanel { id: lights; camera: screen.camera }
                    LaserControl { id: laser; camera: screen.camera }
                }
            }

            // Between the command columns, under the picture.
            Column {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                          leftMargin: 8; rightMargin: 8 }
                Text {
                    objectName: "infoHeader"
                    color: "white"
                    text: screen.measurement ? screen.measurement.headerMeasurementText : ""
                }
                Text {
                    objectName: "infoBody"
                    color: "white"
                    wrapMode: Text.WordWrap
                    width: parent.width
                    text: screen.measurement ? screen.measurement.bodyMeasurementText : ""
                }
                ProgressBar {
                    objectName: "progress"
                    width: parent.width
                    from: 0
                    to: 100
                    value: screen.measurement ? screen.measurement.measurementProgressBar : 0
                }
            }
        }

        Column {
            parent: panel.leftPanel
            z: 2
            CommandButton {
                objectName: "skidSelection"
                text: "Skid\nSelection"
                visible: screen.skidChoices.length > 0
                enabled: true
                onClicked: {
                    var open = !skidPanel.visible
                    screen.closePanels()
                    if (open)
                        skidPanel.open()
                }
            }
            CommandButton {
                objectName: "photoMeasurePopup"
                text: panelTr.txt("PhotoMeasurePopup", "Photo & Measurement")
                icon: typeof design !== "undefined" ? design.icons.photoMeasurementPopup : null
                enabled: true
                checked: measurementPanel.expanded
                onClicked: screen.togglePanel(measurementPanel)
            }
            CommandButton {
                objectName: "distanceCountersButton"
                text: panelTr.txt("DistanceCountersPopup", "Distance\nCounters\nPopup")
                enabled: true
                checked: distancePanel.visible
                onClicked: screen.togglePanel(distancePanel)
            }
            CommandButton {
                objectName: "focusButton"
                text: panelTr.txt("FocusPopup", "Focus\nPopup")
                enabled: screen.can("cameraFocusAutoManualAvailable")
                         || screen.can("cameraFocusSpeedAvailable")
                         || screen.can("cameraFocusPulseAvailable")
                checked: focusPanel.visible
                onClicked: screen.togglePanel(focusPanel)
            }
            CommandButton {
                objectName: "lightLaserButton"
                text: panelTr.txt("CameraLightLaserControlPopup",
                                  "Light\nLaser\nControl\nPopup")
                enabled: screen.camera !== null
                checked: lightLaserPanel.visible
                onClicked: screen.togglePanel(lightLaserPanel)
            }
            CommandButton {
                objectName: "autoLaserRecognition"
                text: "Switch Auto Laser Recognition"
                enabled: true
                checked: screen.measurement ? screen.measurement.autoLaserRecognition : false
                onClicked: if (screen.measurement)
                               screen.measurement.autoLaserRecognition =
                                       !screen.measurement.autoLaserRecognition
            }
        }
        Column {
            parent: panel.rightPanel
            anchors.bottom: parent.bottom
            z: 2
            CommandButton {
                objectName: "startButton"
                text: "Start\nmeasurement"
                enabled: screen.startEnabled
                onClicked: screen.start()
            }
            CommandButton {
                objectName: "okButton"
                text: "Ok"
                enabled: screen.okEnabled
                onClicked: screen.ok()
            }
            CommandButton {
                objectName: "cancelButton"
                text: "Cancel"
                enabled: true
                onClicked: screen.cancel()
            }
        }
    }
}
