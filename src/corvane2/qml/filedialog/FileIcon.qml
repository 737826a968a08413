import QtQuick 2.15

// A file or folder symbol. The design has no picture for a plain file: a sheet with a folded
// corner is drawn instead. The folder's "enabled" picture is the buttons' white one, unseen on
// the white rows and tiles: a folder not in focus shows the grey one.
Item {
    id: icon

    property bool isFile: false
    property bool highlighted: false

    Image {
        anchors.fill: parent
        visible: !icon.isFile
        fillMode: Image.PreserveAspectFit
        source: icon.highlighted ? design.icons.folder.active : design.icons.folder.disabled
    }
    Rectangle {
        visible: icon.isFile
        anchors.centerIn: parent
        width: parent.width * 0.7
        height: parent.height * 0.9
        color: design.colors.white
        border.color: icon.highlighted ? design.colors.backgroundBlue : design.colors.backgroundClearGrey
        border.width: 2
        Rectangle {
            anchors { right: parent.right; top: parent.top }
            width: parent.width * 0.35
            height: width
            color: design.colors.backgroundVeryClearGrey
            border.color: parent.border.color
            border.width: 2
        }
        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: parent.width * 0.18 }
            spacing: parent.height * 0.1
            Repeater {
                model: 3
                Rectangle { width: parent.width; height: 2; color: design.colors.backgroundClearGrey }
            }
        }
    }
}
