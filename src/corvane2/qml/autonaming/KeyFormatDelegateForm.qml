import QtQuick 2.15
import controls 1.0 as StandardControls

// One overview row: the key type's name and its format in force.
Rectangle {
    id: form

    property alias nameLabel: nameLabel
    property alias formatLabel: formatLabel
    property alias formatArea: formatArea

    height: design.misc.listItem.height
    color: index % 2 === 0 ? design.misc.listItem.backgroundColor.normal
                           : design.misc.listItem.backgroundColor.normal2

    StandardControls.Label {
        id: nameLabel
        x: 20
        width: form.width * 0.3 - 20
        height: form.height
    }
    StandardControls.Label {
        id: formatLabel
        x: form.width * 0.3 + 20
        width: form.width * 0.7 - 40
        height: form.height
        MouseArea {
            id: formatArea
            objectName: "keyFormatArea"
            anchors.fill: parent
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: design.misc.listItem.separator.color
    }
}
