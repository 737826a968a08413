import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// The focus of the camera head: automatic focus on and off, focus down and up while the button
// is held, and single focus steps.
Row {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property string translationContext: "Velk.Corvane.App.FocusPanel"
    readonly property alias toggleAutoFocus: toggleAutoFocus
    readonly property alias decreaseFocus: decreaseFocus
    readonly property alias increaseFocus: increaseFocus
    readonly property alias stopFocus: stopFocus
    readonly property alias minusStepFocus: minusStepFocus
    readonly property alias plusStepFocus: plusStepFocus

    // Focus modes of the camera interface.
    readonly property int focusModeAuto: 2
    readonly property int focusModeManual: 3

    // A held focus button: the page under the panel must not swipe meanwhile.
    signal focusSpeedPressed()
    signal focusSpeedReleased()

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }
    function speed(value) {
        if (value !== 0 && camera.focusMode === focusModeAuto)
            camera.focusMode = focusModeManual
        camera.focusSpeed = value
    }

    Translator { id: tr; translationClassName: control.translationContext }

    CommandBase {
        id: toggleAutoFocus
        text: tr.txt("AutoFocus", "Auto\nFocus")
        hasActiveState: true
        active: control.camera ? control.camera.focusMode === control.focusModeAuto : false
        executionEnabled: control.camera !== null
        function run() {
            control.camera.focusMode = control.camera.focusMode === control.focusModeAuto
                    ? control.focusModeManual : control.focusModeAuto
            running = false
        }
    }
    CommandBase {
        id: decreaseFocus
        text: tr.txt("FocusDown", "Focus\nDown")
        executionEnabled: control.camera !== null && control.can("cameraFocusSpeedAvailable")
        function run() { control.speed(-100); running = false }
    }
    CommandBase {
        id: increaseFocus
        text: tr.txt("FocusUp", "Focus\nUp")
        executionEnabled: control.camera !== null && control.can("cameraFocusSpeedAvailable")
        function run() { control.speed(100); running = false }
    }
    CommandBase {
        id: stopFocus
        executionEnabled: control.camera !== null && control.can("cameraFocusSpeedAvailable")
        function run() { control.speed(0); running = false }
    }
    CommandBase {
        id: minusStepFocus
        text: tr.txt("FocusPulseDown", "Focus\nPulse\nDown")
        executionEnabled: control.camera !== null
        function run() { control.camera.setFocusPulseMinus(); running = false }
    }
    CommandBase {
        id: plusStepFocus
        text: tr.txt("FocusPulseUp", "Focus\nPulse\nUp")
        executionEnabled: control.camera !== null
        function run() { control.camera.setFocusPulsePlus(); running = false }
    }

    CommandButton { objectName: "focusAuto"; commandObject: toggleAutoFocus }
    CommandButton {
        objectName: "focusDown"
        executeOnPress: true
        commandObject: decreaseFocus
        commandObject2: stopFocus
        onPressed: control.focusSpeedPressed()
        onReleased: control.focusSpeedReleased()
    }
    CommandButton {
        objectName: "focusUp"
        executeOnPress: true
        commandObject: increaseFocus
        commandObject2: stopFocus
        onPressed: control.focusSpeedPressed()
        onReleased: control.focusSpeedReleased()
    }
    CommandButton { objectName: "focusPulseDown"; commandObject: minusStepFocus }
    CommandButton { objectName: "focusPulseUp"; commandObject: plusStepFocus }
}
