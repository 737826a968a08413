import QtQuick 2.15
import controls 1.0 as Controls

// One observation row: distance, code and continuous defect on the first line, the text below,
// the photos of slot 1 and 2 at the right with their keys over them.
Rectangle {
    id: form

    property alias distanceText: distance.text
    property alias codeText: code.text
    property alias continuousText: continuous.text
    property alias observationText: description.text
    property alias photo1: photo1
    property alias photo2: photo2
    property alias photo1Key: key1.text
    property alias photo2Key: key2.text
    property alias mouseArea: mouseArea
    property alias photo1Area: photo1Area
    property alias photo2Area: photo2Area
    property bool current: false

    height: 110
    color: current ? design.misc.structureListItem.backgroundColor.active
                   : design.misc.structureListItem.backgroundColor.normal

    MouseArea { id: mouseArea; anchors.fill: parent }
    Row {
        id: firstLine
        anchors { left: parent.left; leftMargin: 10; top: parent.top; topMargin: 8 }
        spacing: 14
        Text { id: distance; font.bold: true; font.pixelSize: 22; color: description.color }
        Text { id: code; font.pixelSize: 22; color: description.color }
        Text { id: continuous; font.pixelSize: 22; color: description.color }
    }
    Text {
        id: description
        anchors { left: firstLine.left; top: firstLine.bottom; topMargin: 4; bottom: parent.bottom
                  bottomMargin: 6
                  right: photo1.visible ? photo1.left : (photo2.visible ? photo2.left : parent.right)
                  rightMargin: 8 }
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        font.pixelSize: 18
        color: form.current ? design.misc.listItem.textColor.active
                            : design.misc.listItem.textColor.normal
    }
    Image {
        id: photo1
        anchors { right: photo2.visible ? photo2.left : parent.right; rightMargin: 6
                  verticalCenter: parent.verticalCenter }
        width: 130
        height: 96
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: source != "" && (status === Image.Loading || status === Image.Ready)
        Text { id: key1; anchors { left: parent.left; bottom: parent.bottom; margins: 2 }
               color: "white"; style: Text.Outline; font.pixelSize: 14 }
        Controls.WaitingAnimation { anchors.centerIn: parent; visible: photo1.status === Image.Loading }
        MouseArea { id: photo1Area; anchors.fill: parent }
    }
    Image {
        id: photo2
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        width: 130
        height: 96
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: source != "" && (status === Image.Loading || status === Image.Ready)
        Text { id: key2; anchors { left: parent.left; bottom: parent.bottom; margins: 2 }
               color: "white"; style: Text.Outline; font.pixelSize: 14 }
        Controls.WaitingAnimation { anchors.centerIn: parent; visible: photo2.status === Image.Loading }
        MouseArea { id: photo2Area; anchors.fill: parent }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: design.misc.listItem.separator.color
    }
}
