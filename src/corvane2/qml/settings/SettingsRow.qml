import QtQuick 2.15
import controls 1.0 as StandardControls

// One row of a settings tab: the title in the left 30 %, the control beside it.
Rectangle {
    id: row

    property alias title: titleLabel.text
    default property alias control: controlArea.data
    property int rowIndex: 0

    width: parent ? parent.width : 0
    height: Math.max(design.misc.listItem.height, controlArea.childrenRect.height)
    color: rowIndex % 2 === 0 ? design.misc.listItem.backgroundColor.normal
                              : design.misc.listItem.backgroundColor.normal2

    StandardControls.Label {
        id: titleLabel
        x: 20
        width: row.width * 0.3 - 20
        height: design.misc.listItem.height
    }
    Item {
        id: controlArea
        x: row.width * 0.3
        width: row.width * 0.7 - 20
        height: row.height
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: design.misc.listItem.separator.color
    }
}
