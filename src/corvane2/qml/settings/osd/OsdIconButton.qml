import QtQuick 2.15

// A small tappable cell of the tables: preview by default, delete with `deleting`.
Rectangle {
    id: button
    property bool deleting: false
    signal clicked()

    width: 40
    height: 32
    radius: 4
    color: deleting ? "#9a3a3a" : "#4a6a9a"

    Text {
        anchors.centerIn: parent
        color: "white"
        text: button.deleting ? "\u2715" : "\u25b6"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
