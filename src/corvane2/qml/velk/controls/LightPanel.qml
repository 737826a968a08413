import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls

// The camera and extra lights: intensities, the LED rings and their automatic mode.
Column {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null

    spacing: 4

    Repeater {
        model: [{ name: "lightIntensity", text: "Light", to: 100 },
                { name: "extraLightIntensity", text: "Extra light", to: 100 },
                { name: "ledsIntensityNear", text: "LED near", to: 100 },
                { name: "ledsIntensityFar", text: "LED far", to: 100 },
                { name: "ledsIntensityLateral", text: "LED lateral", to: 100 },
                { name: "ledsSwitchAngle", text: "LED switch angle", to: 90 }]
        Row {
            spacing: 8
            Text { width: 160; color: "white"; text: modelData.text }
            Controls.Slider {
                objectName: modelData.name
                width: 300
                from: 0
                to: modelData.to
                stepSize: 1
                enabled: control.camera !== null
                value: control.camera ? control.camera[modelData.name] : 0
                onMoved: control.camera[modelData.name] = value
            }
        }
    }
    Controls.CheckBox {
        objectName: "ledsAutomaticMode"
        text: "LED automatic"
        enabled: control.camera !== null
        checked: control.camera ? control.camera.ledsAutomaticMode : false
        onToggled: control.camera.ledsAutomaticMode = checked
    }
}
