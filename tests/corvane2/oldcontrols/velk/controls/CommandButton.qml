import QtQuick 2.15

// Stands in for the shell's command button: a text, an active state and a tap.
Rectangle {
    id: button
    property string text: ""
    property bool active: false
    property bool checked: false
    signal clicked()
    signal pressAndHold()

    width: 150
    height: 56
    radius: 4
    color: !enabled ? "#303030" : active || checked ? "#4a6a9a" : "#505050"
    border.color: "#202020"

    Text {
        anchors.fill: parent
        anchors.margins: 4
        color: button.enabled ? "white" : "#808080"
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: button.text
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
        onPressAndHold: button.pressAndHold()
    }
}
