import QtQuick 2.15
import QtQuick.Controls 2.15

// A slider of a measurement screen with its name before it.
Row {
    id: row
    property alias label: caption.text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    readonly property alias pressed: slider.pressed

    signal moved()

    spacing: 8

    Text {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        width: 220
        horizontalAlignment: Text.AlignRight
        color: "white"
        style: Text.Outline
        styleColor: "black"
        font.pixelSize: 16
    }
    Slider {
        id: slider
        width: 360
        onMoved: row.moved()
    }
}
