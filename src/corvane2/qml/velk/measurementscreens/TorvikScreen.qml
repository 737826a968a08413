import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../../utils"

// "Measurement::TorvikScreen": the helical scan's texts, its play, redo, cancel and OK, the
// video recording of the laser kind and the side panel of the scan's parameters.
ScreenBase {
    id: screen

    property var torvik: typeof Velk !== "undefined" && Velk ? Velk.measurementTorvik : null
    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var reel: typeof Velk !== "undefined" && Velk && Velk.reel ? Velk.reel : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property var inputController: typeof Velk !== "undefined" && Velk
                                  ? Velk.videoInputController : null
    property var commands: typeof globalCommands !== "undefined" ? globalCommands : null
    // The shell's video recording of the laser kind: startTorvikVideoRecording(), pause(),
    // resume(), stop(), recording, paused.
    property var recorder: typeof globalCommands !== "undefined" && globalCommands
                           && globalCommands.torvikRecording ? globalCommands.torvikRecording
                                                             : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property int torvikState: torvik ? torvik.torvikState : -1
    readonly property bool laserKind: torvik ? torvik.torvikType === 1 : false
    readonly property bool playEnabled: torvikState >= 0 && torvikState <= 6
                                        && torvikState !== 2
    readonly property bool longPlayEnabled: torvikState === 5 || torvikState === 6
    readonly property bool elevatorAvailable: can("elevatorInGeneralAvailable")
                                              || can("crawlerElevatorAvailable")
    readonly property bool rearCameraAvailable: can("crawlerRearViewCameraAvailable")
                                                || can("extraLightRearViewCameraAvailable")
    readonly property bool rearCameraActive: camera ? camera.activeCamera !== 0 : false
    readonly property bool centringEnabled: torvikState === 0 && elevatorAvailable
    readonly property alias parametersPanel: parametersPanel
    readonly property alias lightLaserPanel: lightLaserPanel
    readonly property alias focusPanel: focusPanel
    readonly property alias exposurePanel: exposurePanel
    readonly property alias crawlerSpeed: crawlerSpeed
    readonly property alias cameraSpeed: cameraSpeed
    readonly property alias reelPower: reelPower

    // Asks the shell to centre the camera with the elevator: the time-of-flight centring for
    // the ToF kind, the three-point laser centring for the laser kind.
    signal elevatorCentringRequested(bool timeOfFlight)

    caption: tr.txt("Caption", "Torvik")
    cacheable: false

    Translator { id: tr; translationClassName: "Velk.Corvane.App.TorvikScreen" }
    Translator { id: commandTr; translationClassName: "Velk.Corvane.App.TorvikCommandPanel" }
    Translator { id: detailsTr; translationClassName: "Velk.Corvane.App.TorvikDetailsPanel" }

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }

    // The side panels over the video, one open at a time.
    function togglePanel(panel) {
        var open = !panel.visible
        var panels = [exposureBox, parametersPanel, lightLaserPanel, focusPanel]
        for (var i = 0; i < panels.length; ++i)
            panels[i].visible = false
        panel.visible = open
    }

    // Front and rear camera. The rear camera films no scan: a running recording pauses first,
    // and the automatic flip would turn the rear picture.
    function toggleRearCamera() {
        if (!camera || !inputController || inputController.cameraSwitchLocked)
            return
        if (rearCameraActive) {
            inputController.changeActiveCamera(0)
            return
        }
        if (torvikState === 5 && laserKind && recorder && recorder.recording && !recorder.paused)
            recorder.pause()
        camera.autoFlipRotationActivated = false
        inputController.changeActiveCamera(1)
    }

    function enter() {
        // The full-stop and remote-control boxes are seen where the operator is.
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        // The scan is driven watching the live picture.
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
        if (!torvik)
            return
        if (torvikState === -1)
            torvik.torvikState = 0
        else if (torvikState === 5)
            torvik.torvikState = 6 // left for a message: the recording pauses with the state
    }

    function stopRecording() {
        if (laserKind && recorder && recorder.recording)
            recorder.stop()
    }

    // The laser kind films the scan: the recording follows the state.
    function followState() {
        if (!laserKind || !recorder)
            return
        if (torvikState === 5) {
            if (recorder.recording && recorder.paused)
                recorder.resume()
            else if (!recorder.recording)
                recorder.startTorvikVideoRecording()
        } else if (torvikState === 6) {
            if (recorder.recording && !recorder.paused)
                recorder.pause()
        } else if (torvikState === 7) {
            stopRecording()
        }
    }

    function play(longPress) {
        if (longPress) {
            if (!longPlayEnabled)
                return
            torvik.playButtonPressed(true)
            stopRecording()
        } else if (playEnabled) {
            torvik.playButtonPressed(false)
        }
    }

    function redo() {
        if (torvikState === 5 || torvikState === 6)
            stopRecording()
        torvik.redoButtonPressed()
    }

    function cancel() {
        if (torvikState === 5 || torvikState === 6)
            stopRecording()
        torvik.cancelButtonPressed()
        if (screens)
            screens.close()
    }

    function ok() {
        if (torvikState !== 7)
            return
        torvik.closeButtonPressed()
        if (screens)
            screens.close()
    }

    function centreElevator() {
        if (centringEnabled)
            elevatorCentringRequested(!laserKind)
    }

    onTorvikStateChanged: followState()
    onElevatorCentringRequested: if (commands && commands.centreElevator)
                                     commands.centreElevator(timeOfFlight)

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        ScreenshotArea {
            id: screenshotArea
            objectName: "screenshotArea"
            anchors.verticalCenter: parent.verticalCenter
            Item {
                id: videoHolder
                objectName: "videoHolder"
                anchors.fill: parent
            }
        }
        // Between the command columns, under the picture, on a dark ground over the video.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: infoColumn.height + 8
            color: "#b0000000"
            visible: infoColumn.height > 0
        }
        Column {
            id: infoColumn
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                      leftMargin: 8; rightMargin: 8
                      bottomMargin: 4 }
            Text { color: "white"; text: screen.torvik ? screen.torvik.headerMeasurementText : "" }
            Text {
                color: "white"
                width: parent.width
                wrapMode: Text.WordWrap
                text: screen.torvik ? screen.torvik.bodyMeasurementText : ""
            }
        }
        // Side panels over the video, one open at a time.
        Rectangle {
            id: exposureBox
            objectName: "exposureBox"
            anchors { left: parent.left; top: parent.top }
            visible: false
            color: "#d0202020"
            width: exposurePanel.width + 16
            height: exposurePanel.height + 16
            AutoExposurePanel {
                id: exposurePanel
                anchors.centerIn: parent
                visible: exposureBox.visible
            }
        }

        Rectangle {
            id: parametersPanel
            objectName: "parametersPanel"
            anchors { left: parent.left; top: parent.top }
            visible: false
            color: "#d0202020"
            width: 360
            height: parameters.height + 16

            Column {
                id: parameters
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 4
                Text {
                    color: "white"
                    text: detailsTr.txt("CrawlerSpeed", "Crawler speed") + ": "
                          + Math.round(crawlerSpeed.value) + " %"
                }
                Controls.Slider {
                    id: crawlerSpeed
                    objectName: "crawlerSpeed"
                    width: parent.width
                    from: -100
                    to: 0
                    stepSize: 1
                    value: screen.torvik ? screen.torvik.torvikCruiseSpeed : -20
                    onMoved: if (screen.torvik) screen.torvik.torvikCruiseSpeed = value
                }
                Text {
                    color: "white"
                    text: detailsTr.txt("CameraSpeed", "Camera speed") + ": "
                          + Math.round(cameraSpeed.value) + " %"
                }
                Controls.Slider {
                    id: cameraSpeed
                    objectName: "cameraSpeed"
                    width: parent.width
                    from: 0
                    to: 100
                    stepSize: 1
                    enabled: screen.camera !== null
                    value: screen.camera ? screen.camera.cameraSpeedTorvik : 0
                    onMoved: if (screen.camera) screen.camera.cameraSpeedTorvik = value
                }
                Text {
                    color: "white"
                    text: detailsTr.txt("ReelPower", "Reel power") + ": "
                          + Math.round(reelPower.value) + " %"
                }
                Controls.Slider {
                    id: reelPower
                    objectName: "reelPower"
                    width: parent.width
                    from: 0
                    to: 100
                    stepSize: 1
                    enabled: screen.reel !== null
                    value: screen.reel ? screen.reel.reelPower : 0
                    onMoved: if (screen.reel) screen.reel.reelPower = value
                }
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

        Column {
            parent: panel.leftPanel
            z: 2
            CommandButton {
                objectName: "exposureButton"
                text: commandTr.txt("Exposure", "Exposure\nsettings")
                visible: screen.laserKind
                enabled: true
                checked: exposureBox.visible
                onClicked: screen.togglePanel(exposureBox)
            }
            CommandButton {
                objectName: "centringButton"
                text: commandTr.txt("AutoCenterElevator", "Auto\nCenter\nElevator")
                enabled: screen.centringEnabled
                onClicked: screen.centreElevator()
            }
            CommandButton {
                objectName: "rearCameraButton"
                text: commandTr.txt("RearCamera", "Rear\nCamera")
                visible: screen.rearCameraAvailable
                enabled: screen.camera !== null && screen.inputController !== null
                         && !screen.inputController.cameraSwitchLocked
                checked: screen.rearCameraActive
                onClicked: screen.toggleRearCamera()
            }
            CommandButton {
                objectName: "lightLaserButton"
                text: commandTr.txt("CameraLightLaserControlPopup",
                                    "Light\nLaser\nControl\nPopup")
                enabled: screen.camera !== null
                checked: lightLaserPanel.visible
                onClicked: screen.togglePanel(lightLaserPanel)
            }
            CommandButton {
                objectName: "focusButton"
                text: commandTr.txt("FocusPopup", "Focus\nPopup")
                visible: screen.laserKind
                enabled: screen.can("cameraFocusAutoManualAvailable")
                         || screen.can("cameraFocusSpeedAvailable")
                         || screen.can("cameraFocusPulseAvailable")
                checked: focusPanel.visible
                onClicked: screen.togglePanel(focusPanel)
            }
            CommandButton {
                objectName: "parametersButton"
                text: commandTr.txt("MeasurementParameters", "Measurement \n parameters")
                enabled: true
                checked: parametersPanel.visible
                onClicked: screen.togglePanel(parametersPanel)
            }
        }
        Column {
            parent: panel.rightPanel
            anchors.bottom: parent.bottom
            z: 2
            CommandButton {
                objectName: "playButton"
                text: "Start\n measurement"
                enabled: screen.playEnabled
                onClicked: screen.play(false)
                onPressAndHold: screen.play(true)
            }
            CommandButton {
                objectName: "redoButton"
                text: "Redo"
                enabled: screen.torvik !== null
                onClicked: screen.redo()
            }
            CommandButton {
                objectName: "cancelButton"
                text: "Cancel"
                enabled: screen.torvik !== null
                onClicked: screen.cancel()
            }
            CommandButton {
                objectName: "okButton"
                text: "OK"
                enabled: screen.torvikState === 7
                onClicked: screen.ok()
            }
        }
    }
}
