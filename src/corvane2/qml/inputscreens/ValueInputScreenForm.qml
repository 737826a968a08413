import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0 as Controls

// One labelled value: the label on the left half, the input on the right half; OK in the right
// column's second place, Cancel in its fifth. Screens with several rows hide the single row and
// put theirs into rowArea.
ScreenBase {
    id: form

    property bool backButtonShown: false
    property bool singleRow: true
    property int rowHeight: 50
    property alias label: label
    property alias input: input
    property alias rowArea: rowArea
    property alias commandPanel: commandPanel
    property alias okButton: okButton
    property alias cancelButton: cancelButton
    property alias leftColumn: commandPanel.leftPanel

    Controls.CommandPanelBase {
        id: commandPanel
        anchors.fill: parent
        // Home, menu and back are hidden on input screens unless a screen shows one.
        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = form.backButtonShown
        }

        Column {
            parent: commandPanel.rightPanel
            z: 2
            CommandSlot {}
            Controls.CommandButton { id: okButton; objectName: "okButton"; enabled: true }
            CommandSlot {}
            CommandSlot {}
            Controls.CommandButton { id: cancelButton; objectName: "cancelButton"; enabled: true }
            CommandSlot {}
        }

        Column {
            id: rowArea
            anchors { left: parent.left; right: parent.right; top: parent.top }

            Item {
                visible: form.singleRow
                width: parent.width
                height: form.rowHeight
                Controls.DialogLabel {
                    id: label
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 16
                }
                Controls.DialogTextInput {
                    id: input
                    objectName: "valueInput"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 16
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
            }
        }
    }
}
