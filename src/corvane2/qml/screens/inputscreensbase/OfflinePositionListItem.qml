import QtQuick 2.15
import controls 1.0 as Controls

// One saved position: its check box and its name.
Rectangle {
    id: row

    signal checkToggled(bool checked)
    signal nameClicked()

    width: ListView.view ? ListView.view.width : 0
    height: design.misc.listItem.height
    color: ListView.isCurrentItem ? design.misc.listItem.backgroundColor.active
                                  : design.misc.listItem.backgroundColor.normal

    Controls.CheckBox {
        id: check
        objectName: "positionCheck" + index
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        autoToggleChecked: false
        checked: model.modelData_Selected === true
        onClicked: row.checkToggled(!checked)
    }
    Text {
        anchors { left: check.right; leftMargin: 16; right: parent.right
                  verticalCenter: parent.verticalCenter }
        elide: Text.ElideRight
        text: model.modelData_Name
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.7
        color: row.ListView.isCurrentItem ? design.misc.listItem.textColor.active
                                          : design.misc.listItem.textColor.normal
        MouseArea { anchors.fill: parent; onClicked: row.nameClicked() }
    }
}
