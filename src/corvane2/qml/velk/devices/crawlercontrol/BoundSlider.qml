import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls

// A vertical slider over one value of a front object. It writes only while the operator holds
// it; otherwise it follows the object, so a change from the device never comes back as a command.
Column {
    id: control

    property alias label: caption.text
    property alias from: slider.from
    property alias to: slider.to
    property alias slider: slider
    property string suffix: ""
    property real boundValue: 0
    // Called with the new whole value while the slider is held.
    property var write: null

    width: 110
    onBoundValueChanged: if (!slider.pressed) slider.value = boundValue
    Component.onCompleted: slider.value = boundValue
    spacing: 4

    Text {
        id: caption
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "white"
    }
    Text {
        objectName: "valueBox"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        text: Math.round(slider.value) + control.suffix
    }
    Controls.Slider {
        id: slider
        anchors.horizontalCenter: parent.horizontalCenter
        height: 380
        orientation: Qt.Vertical
        stepSize: 1
        snapMode: Controls.Slider.SnapAlways
        onMoved: {
            if (pressed && control.write)
                control.write(Math.round(value))
        }
        onPressedChanged: if (!pressed) value = control.boundValue
    }
}
