import QtQuick 2.15

// A caption of the cloud account forms and the field beside it.
Item {
    property alias label: labelText.text
    default property alias field: fieldBox.data
    property bool dimmed: false

    width: parent ? parent.width : 0
    height: 56

    Text {
        id: labelText
        width: parent.width * 0.35
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 24
    }
    Rectangle {
        id: fieldBox
        x: parent.width * 0.35
        width: parent.width * 0.65
        height: parent.height
        color: parent.dimmed ? "#909090" : "white"
        border.color: "#808080"
    }
}
