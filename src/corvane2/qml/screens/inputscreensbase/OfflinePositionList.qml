import QtQuick 2.15
import controls 1.0 as Controls
import "../../utils"

// The saved positions under a header with the select-all box.
Item {
    id: list

    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property alias allChecked: headerCheck.checked
    readonly property alias view: view
    signal allToggled(bool checked)
    signal rowCheckToggled(int row, bool checked)
    signal rowNameClicked(int row)

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OfflinePositionList" }

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: design.misc.listItem.height
        color: design.colors.backgroundDark
        Controls.CheckBox {
            id: headerCheck
            objectName: "selectAllCheck"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            autoToggleChecked: false
            onClicked: list.allToggled(!checked)
        }
        Text {
            anchors { left: headerCheck.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: tr.txt("TxtOfflineMAPsListHeader", "Offline MAPs")
            font.bold: true
            font.pixelSize: 24
            color: design.colors.white
        }
    }
    Controls.ListView {
        id: view
        objectName: "positionList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        delegate: OfflinePositionListItem {
            onCheckToggled: list.rowCheckToggled(index, checked)
            onNameClicked: list.rowNameClicked(index)
        }
    }
    // An empty list says so rather than leaving the area blank.
    Text {
        objectName: "noPositionsText"
        anchors.centerIn: view
        visible: view.count === 0
        text: tr.txt("TxtNoOfflineMAPs", "No offline MAPs saved")
        font.pixelSize: 24
        color: design.colors.white
    }
}
