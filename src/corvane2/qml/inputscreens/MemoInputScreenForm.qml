import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0 as Controls

// A multi-line text over the whole panel with a counter bar at its foot; clear in the left
// column's first place, OK in the right column's second, Cancel in its fifth.
ScreenBase {
    id: form

    property bool backButtonShown: false
    property alias area: area
    property alias counter: counter
    property alias okButton: okButton
    property alias cancelButton: cancelButton
    property alias clearButton: clearButton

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
            parent: commandPanel.leftPanel
            z: 2
            Controls.CommandButton { id: clearButton; objectName: "clearButton"; enabled: true }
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

        Rectangle {
            anchors { fill: parent; bottomMargin: counterBar.height }
            color: "white"
            Flickable {
                id: flick
                anchors { fill: parent; margins: 6 }
                contentHeight: area.paintedHeight
                clip: true
                TextEdit {
                    id: area
                    objectName: "memoArea"
                    width: flick.width
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 18
                    focus: true
                }
            }
        }
        Rectangle {
            id: counterBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 20
            color: "black"
            Text {
                id: counter
                objectName: "memoCounter"
                anchors.centerIn: parent
                color: "white"
            }
        }
    }
}
