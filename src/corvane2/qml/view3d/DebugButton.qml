import QtQuick 2.15

// A small button of the hidden debug row.
Item {
    id: button

    property alias mouseArea: area
    property alias caption: label.text

    width: parent ? parent.size : 0
    height: width / 2

    Rectangle {
        anchors.fill: parent
        color: "blue"
        opacity: 0.7
    }
    Text {
        id: label
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        text: 'text1'
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: console.log(label.text)
    }
}
