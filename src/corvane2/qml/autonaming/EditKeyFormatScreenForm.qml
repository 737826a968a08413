import QtQuick 2.15
import controls 1.0 as StandardControls
import screens.screens 1.0
import velk.controls 1.0

ScreenBase {
    id: form

    property alias panel: panel
    property alias formatSelector: formatSelector
    property alias itemList: itemList
    property alias itemsHeader: itemsHeader
    property alias typeHeader: typeHeader
    property alias valueHeader: valueHeader

    CommandPanelBase {
        id: panel
        Rectangle {
            anchors.fill: parent
            color: design.colors.listViewBackground
            StandardControls.ComboBox {
                id: formatSelector
                objectName: "formatSelector"
                width: parent.width
                z: 2
            }
            Item {
                id: itemsHeader
                anchors.top: formatSelector.bottom
                width: parent.width
                height: 51
                StandardControls.Label { id: typeHeader; x: 20; width: parent.width * 0.3; height: 50 }
                StandardControls.Label {
                    id: valueHeader
                    x: parent.width * 0.3 + 20
                    width: parent.width * 0.7
                    height: 50
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: design.misc.listItem.separator.color
                }
            }
            StandardControls.ListView {
                id: itemList
                objectName: "itemList"
                anchors.top: itemsHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: itemsHeader.visible
            }
        }
    }
}
