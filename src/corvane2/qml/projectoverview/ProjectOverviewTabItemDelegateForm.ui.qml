import QtQuick 2.15

// One row of the project overview's lists and of the part and connection lists: a caption, an
// optional second line, the current row in the active colours.
Rectangle {
    id: form

    property alias text: caption.text
    property alias subText: subCaption.text
    property bool current: false
    property int indent: 0
    property alias mouseArea: mouseArea
    property alias rightContent: rightPlace

    height: design.misc.structureListItem.height
    color: current ? design.misc.structureListItem.backgroundColor.active
                   : design.misc.structureListItem.backgroundColor.normal

    Text {
        id: caption
        anchors { left: parent.left; leftMargin: 12 + form.indent; right: rightPlace.left
                  rightMargin: 8 }
        y: subCaption.text === "" ? (parent.height - height) / 2 : 6
        elide: Text.ElideRight
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.8
        color: form.current ? design.misc.listItem.textColor.active
                            : design.misc.listItem.textColor.normal
    }
    Text {
        id: subCaption
        visible: text !== ""
        anchors { left: caption.left; right: caption.right; top: caption.bottom }
        elide: Text.ElideRight
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.55
        color: caption.color
    }
    Row {
        id: rightPlace
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 6
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: design.misc.listItem.separator.height
        color: design.misc.listItem.separator.color
    }
    MouseArea {
        id: mouseArea
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: rightPlace.left }
    }
}
