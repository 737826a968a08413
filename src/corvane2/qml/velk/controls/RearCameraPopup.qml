import QtQuick 2.15
import commandobjects 1.0

// The active camera: front, rear one, rear two or the cutter's camera.
Row {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var inputController: typeof Velk !== "undefined" && Velk
                                  ? Velk.videoInputController : null

    Repeater {
        // Active camera values of the camera interface.
        model: [{ name: "front", text: "Front\nCamera", value: 0 },
                { name: "rear1", text: "Rear\nCamera 1", value: 1 },
                { name: "rear2", text: "Rear\nCamera 2", value: 2 },
                { name: "cutter", text: "Cutter\nCamera", value: 9 }]
        CommandButton {
            objectName: "camera_" + modelData.name
            commandObject: CommandBase {
                text: modelData.text
                hasActiveState: true
                active: control.camera ? control.camera.activeCamera === modelData.value : false
                executionEnabled: control.inputController !== null
                                  && !control.inputController.cameraSwitchLocked
                function run() {
                    control.inputController.changeActiveCamera(modelData.value)
                    running = false
                }
            }
        }
    }
}
