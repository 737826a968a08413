import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls

// The camera and extra lights: intensities, the LED rings and their automatic mode.
Column {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    readonly property url handleSource: typeof merivane !== "undefined" && merivane
                                        && merivane.appSettings
                                        && merivane.appSettings.buttonsColorMode === "ON"
                                        ? design.misc.slider.handleButtonBlue
                                        : design.misc.slider.handleButton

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
                id: slider
                objectName: modelData.name
                width: 300
                from: 0
                to: modelData.to
                stepSize: 1
                enabled: control.camera !== null
                value: control.camera ? control.camera[modelData.name] : 0
                onMoved: control.camera[modelData.name] = value
                // The handle in the camera's colour group.
                handle: Image {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + (slider.availableHeight - height) / 2
                    // The picture's own size would make every row as tall as a button.
                    sourceSize: Qt.size(36, 36)
                    width: 36
                    height: 36
                    opacity: slider.enabled ? 1 : 0.5
                    source: control.handleSource
                }
            }
        }
    }
    Controls.CheckBox {
        objectName: "ledsAutomaticMode"
        text: "LED automatic"
        // Readable on the panel's dark background.
        palette.windowText: "white"
        enabled: control.camera !== null
        checked: control.camera ? control.camera.ledsAutomaticMode : false
        onToggled: control.camera.ledsAutomaticMode = checked
    }
}
