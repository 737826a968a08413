import QtQuick 2.15

// A text button of the update views.
Rectangle {
    id: button

    property alias text: label.text
    signal clicked()

    width: Math.max(220, label.implicitWidth + 40)
    height: 56
    radius: 6
    color: !enabled ? "#404040" : touch.pressed ? "#5a5a5a" : "#2e2e2e"
    border.color: enabled ? "#9a9a9a" : "#5a5a5a"

    Text {
        id: label
        anchors.centerIn: parent
        color: button.enabled ? "white" : "#9a9a9a"
        font.pixelSize: 18
        font.bold: true
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
