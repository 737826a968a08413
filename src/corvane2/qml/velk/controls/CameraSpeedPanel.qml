import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls

// The camera head's motion speeds: joystick, position and rotation.
Column {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null

    spacing: 4

    Repeater {
        model: [{ name: "cameraSpeedJoystick", text: "Joystick" },
                { name: "cameraSpeedPosition", text: "Position" },
                { name: "cameraSpeedRotation", text: "Rotation" }]
        Row {
            spacing: 8
            Text { width: 160; color: "white"; text: modelData.text }
            Controls.Slider {
                objectName: modelData.name
                width: 300
                from: 0
                to: 100
                stepSize: 1
                enabled: control.camera !== null
                value: control.camera ? control.camera[modelData.name] : 0
                onMoved: control.camera[modelData.name] = value
            }
        }
    }
}
