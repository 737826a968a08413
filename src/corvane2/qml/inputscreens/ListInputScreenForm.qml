import QtQuick 2.15
import controls 1.0 as ShellControls
import screens.screens 1.0
import velk.controls 1.0 as Controls

// A labelled choice: the label on the left half, the combo box on the right half, in an area
// that grows while the list is open.
ScreenBase {
    id: form

    property bool backButtonShown: false
    property alias label: label
    property alias combo: combo
    property alias okButton: okButton
    property alias cancelButton: cancelButton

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

        Flickable {
            anchors.fill: parent
            flickableDirection: Flickable.VerticalFlick
            contentHeight: Math.max(height, 50 + (combo.isExpanded ? combo.expandedHeight : 0))
            clip: true
            Item {
                width: parent.width
                height: 50
                Controls.DialogLabel {
                    id: label
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 16
                }
                ShellControls.ComboBox {
                    id: combo
                    objectName: "listCombo"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 16
                    currentIndex: -1
                }
            }
        }
    }
}
