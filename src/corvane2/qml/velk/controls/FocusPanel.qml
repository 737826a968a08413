import QtQuick 2.15
import commandobjects 1.0

// The focus of the camera head: automatic focus on and off, focus down and up while the button
// is held, single focus steps and, where the panel has the room, the automatic focus's tuning.
// The buttons carry the shared device commands, so every panel shows one state.
Row {
    id: control

    // The device commands of the main window's shared set.
    property var commands: typeof globalCommands !== "undefined" && globalCommands
                           ? globalCommands.deviceCommands : null
    // The three tuning buttons of the automatic focus after the others.
    property bool tuningShown: false

    // A held focus-speed button: the page under the panel must not swipe meanwhile.
    signal focusSpeedPressed()
    signal focusSpeedReleased()

    function can(name) {
        return commands ? commands.can(name) : false
    }
    function command(name) {
        return commands ? commands[name] : null
    }

    CommandButton { objectName: "focusAuto"; commandObject: control.command("toggleAutoFocus") }
    CommandButton {
        objectName: "focusDown"
        executeOnPress: true
        commandObject: control.command("decreaseFocus")
        commandObject2: control.command("stopFocus")
        // A camera without focus speed offers no held focus.
        enabled: control.can("cameraFocusSpeedAvailable") && _canRun(commandObject)
        onPressed: control.focusSpeedPressed()
        onReleased: control.focusSpeedReleased()
    }
    CommandButton {
        objectName: "focusUp"
        executeOnPress: true
        commandObject: control.command("increaseFocus")
        commandObject2: control.command("stopFocus")
        enabled: control.can("cameraFocusSpeedAvailable") && _canRun(commandObject)
        onPressed: control.focusSpeedPressed()
        onReleased: control.focusSpeedReleased()
    }
    CommandButton { objectName: "focusPulseDown"; commandObject: control.command("minusStepFocus") }
    CommandButton { objectName: "focusPulseUp"; commandObject: control.command("plusStepFocus") }
    CommandButton {
        objectName: "focusTuneGreaterDN300"
        visible: control.tuningShown
        commandObject: control.command("autoFocusgDN300")
    }
    CommandButton {
        objectName: "focusTuneLessDN300"
        visible: control.tuningShown
        commandObject: control.command("autoFocuslDN300")
    }
    CommandButton {
        objectName: "focusTuneAllover"
        visible: control.tuningShown
        commandObject: control.command("autoFocusAllover")
    }
}
