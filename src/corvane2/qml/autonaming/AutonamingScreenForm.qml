import QtQuick 2.15
import controls 1.0 as StandardControls
import screens.screens 1.0
import velk.controls 1.0

ScreenBase {
    id: form

    property alias panel: panel
    property alias list: list
    property alias typeTitle: typeTitle
    property alias formatTitle: formatTitle

    CommandPanelBase {
        id: panel
        Rectangle {
            anchors.fill: parent
            color: design.colors.listViewBackground
            // The headings stand over their columns, 20 in like the rows' texts.
            Row {
                id: header
                width: parent.width
                height: 50
                leftPadding: 20
                StandardControls.Label { id: typeTitle; width: header.width * 0.3; height: 50 }
                StandardControls.Label { id: formatTitle; width: header.width * 0.7 - 40; height: 50 }
            }
            StandardControls.ListView {
                id: list
                objectName: "formatList"
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }
}
