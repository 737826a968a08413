import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0 as VelkControls
import "../../controls" as Controls

// The legend screens' frame: a tab over the list, the screen's commands on the left (first and
// second slot), OK in the second and Cancel in the fifth slot on the right. The shell's own
// buttons stay hidden: OK and Cancel are the ways out.
VelkControls.CommandPanelBase {
    id: panel

    property string tabCaption: ""
    property var firstCommand: null
    property var secondCommand: null
    property var okCommand: null
    property var cancelCommand: null
    default property alias body: bodyArea.data

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, slideRightButton, slideLeftButton, backButton,
                            helpButton])
            button.visible = false
        homeButton.enabled = false
        menuButton.enabled = false
        backButton.enabled = false
    }

    Item {
        parent: panel.content
        anchors.fill: parent

        Controls.TabControl {
            id: tabs
            objectName: "tabs"
            anchors { top: parent.top; left: parent.left; right: parent.right }
            model: [panel.tabCaption]
            currentIndex: 0
        }
        Item {
            id: bodyArea
            anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        }
    }

    Column {
        parent: panel.leftPanel
        VelkControls.CommandButton {
            objectName: "leftButton1"
            commandObject: panel.firstCommand
        }
        VelkControls.CommandButton {
            objectName: "leftButton2"
            commandObject: panel.secondCommand
        }
    }
    Column {
        parent: panel.rightPanel
        VelkControls.CommandButton { objectName: "emptyRight1"; enabled: false }
        VelkControls.CommandButton { objectName: "okButton"; commandObject: panel.okCommand }
        VelkControls.CommandButton { objectName: "emptyRight3"; enabled: false }
        VelkControls.CommandButton { objectName: "emptyRight4"; enabled: false }
        VelkControls.CommandButton { objectName: "cancelButton"; commandObject: panel.cancelCommand }
    }
}
