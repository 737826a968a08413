import QtQuick 2.15
import commandobjects 1.0

// The laser: on and off, and its intensity in three steps (50, 75 and 100 %); one row of four
// buttons unless a panel asks for fewer columns.
Grid {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null

    columns: 4
    spacing: 0

    CommandButton {
        objectName: "laserOnOff"
        imageBackgroundSource: selectCameraBackground()
        commandObject: CommandBase {
            text: "Laser\nOn/Off"
            hasActiveState: true
            active: control.camera ? control.camera.laserState : false
            executionEnabled: control.camera !== null
            function run() {
                control.camera.laserState = !control.camera.laserState
                running = false
            }
        }
    }
    Repeater {
        // Percent shown, intensity step of the camera interface.
        model: [{ percent: 50, step: 1 }, { percent: 75, step: 2 }, { percent: 100, step: 3 }]
        CommandButton {
            objectName: "laser" + modelData.percent
            imageBackgroundSource: selectCameraBackground()
            commandObject: CommandBase {
                text: "Laser\n" + modelData.percent + " %"
                hasActiveState: true
                active: control.camera ? control.camera.laserIntensity === modelData.step : false
                executionEnabled: control.camera !== null
                function run() {
                    control.camera.laserIntensity = modelData.step
                    running = false
                }
            }
        }
    }
}
