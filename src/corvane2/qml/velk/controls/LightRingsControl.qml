import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls

// The camera head's four light rings, side by side. The camera takes the four together: a moved
// ring goes with the other three as they are.
Column {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property int sliderHeight: 260
    readonly property url handleSource: typeof merivane !== "undefined" && merivane
                                        && merivane.appSettings
                                        && merivane.appSettings.buttonsColorMode === "ON"
                                        ? design.misc.slider.handleButtonBlue
                                        : design.misc.slider.handleButton

    function setRing(ring, value) {
        var rings = [camera.ring1Intensity, camera.ring2Intensity, camera.ring3Intensity,
                     camera.ring4Intensity]
        rings[ring - 1] = value
        camera.setRingsIntensity(rings[0], rings[1], rings[2], rings[3])
    }

    spacing: 4

    Text { color: "white"; text: "Light rings" }
    Row {
        spacing: 4
        Repeater {
            model: 4
            Column {
                spacing: 2
                Controls.Slider {
                    id: slider
                    objectName: "ring" + (index + 1) + "Intensity"
                    orientation: Qt.Vertical
                    width: 52
                    height: control.sliderHeight
                    from: 0
                    to: 100
                    stepSize: 1
                    enabled: control.camera !== null
                    value: control.camera ? control.camera["ring" + (index + 1) + "Intensity"] : 0
                    onMoved: control.setRing(index + 1, value)
                    handle: Image {
                        x: slider.leftPadding + (slider.availableWidth - width) / 2
                        y: slider.topPadding + slider.visualPosition * (slider.availableHeight - height)
                        sourceSize: Qt.size(36, 36)
                        width: 36
                        height: 36
                        opacity: slider.enabled ? 1 : 0.5
                        source: control.handleSource
                    }
                }
                Text {
                    width: 52
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    text: (index + 1) + ": " + Math.round(slider.value)
                }
            }
        }
    }
}
