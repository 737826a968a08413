import QtQuick 2.15

// The up or down button of a row in reorder mode; disabled it is drawn at 35 % opacity.
Rectangle {
    id: button

    property bool up: true
    signal clicked()

    width: 44
    height: 44
    radius: 4
    color: mouseArea.pressed ? design.colors.green : design.colors.backgroundClearGrey
    opacity: enabled ? 1 : 0.35

    Text {
        anchors.centerIn: parent
        text: button.up ? "\u25B2" : "\u25BC"
        font.pixelSize: 22
        color: design.colors.white
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
