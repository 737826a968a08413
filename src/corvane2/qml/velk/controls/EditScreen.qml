import QtQuick 2.15

// A modal box for small dialogs: a veil over the parent that swallows every tap, and in its
// centre the white box with a body and a menu area.
Item {
    id: screen

    property int infoHeight: 350
    property int heightWidth: 650
    property alias bodyContainer: body.data
    property alias menuContainer: menu.data
    readonly property int widthWithoutBorder: heightWidth - 2 * frame.border.width
    property alias bodyArea: body
    property alias menuArea: menu

    anchors.fill: parent

    MouseArea {
        objectName: "editScreenVeilArea"
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        color: design.colors.backgroundGrey
        opacity: 0.4
    }
    Rectangle {
        id: frame
        objectName: "editScreenBox"
        anchors.centerIn: parent
        width: screen.heightWidth
        height: screen.infoHeight
        color: "white"
        border.color: "black"
        border.width: 1

        Item {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: menu.top
            anchors.topMargin: 20
            anchors.leftMargin: frame.border.width
            anchors.rightMargin: frame.border.width
        }
        Item {
            id: menu
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            height: 64
        }
    }
}
