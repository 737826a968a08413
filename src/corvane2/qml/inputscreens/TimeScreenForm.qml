import QtQuick 2.15
import QtQuick.Controls 2.15 as Q
import screens.screens 1.0
import velk.controls 1.0 as Controls

// Hours and minutes on a two-column tumbler, one item visible per column; OK in the left
// column's second place, Cancel in its fifth.
ScreenBase {
    id: form

    property bool backButtonShown: false
    property alias hours: hours
    property alias minutes: minutes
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
            parent: commandPanel.leftPanel
            z: 2
            CommandSlot {}
            Controls.CommandButton { id: okButton; objectName: "okButton"; enabled: true }
            CommandSlot {}
            CommandSlot {}
            Controls.CommandButton { id: cancelButton; objectName: "cancelButton"; enabled: true }
            CommandSlot {}
        }

        Row {
            anchors.centerIn: parent
            height: 80
            Q.Tumbler {
                id: hours
                objectName: "hoursTumbler"
                width: commandPanel.width / 6
                height: parent.height
                model: 24
                visibleItemCount: 1
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: ":"
                color: "white"
                font.pixelSize: 32
            }
            Q.Tumbler {
                id: minutes
                objectName: "minutesTumbler"
                width: commandPanel.width / 6
                height: parent.height
                model: 60
                visibleItemCount: 1
            }
        }
    }
}
