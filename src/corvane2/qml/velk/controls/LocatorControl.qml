import QtQuick 2.15
import commandobjects 1.0

// The camera's locator transmitter: on and off.
Row {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null

    CommandButton {
        objectName: "locatorOnOff"
        commandObject: CommandBase {
            text: "Locator\nOn/Off"
            hasActiveState: true
            active: control.camera ? control.camera.locatorState : false
            executionEnabled: control.camera !== null
            function run() {
                control.camera.locatorState = !control.camera.locatorState
                running = false
            }
        }
    }
}
