import QtQuick 2.15
import QtQuick.Controls 1.4

// A message with an OK button that closes it.
Rectangle {
    id: box
    property string text
    visible: false
    color: "#202020"
    border.color: "#e0a000"
    width: 480
    height: 160
    anchors.centerIn: parent

    function show(message) {
        text = message
        visible = true
    }

    function close() { visible = false }

    Text {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        text: box.text
        color: "white"
        wrapMode: Text.WordWrap
    }
    Button {
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
        text: "OK"
        onClicked: box.close()
    }
}
