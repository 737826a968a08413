import QtQuick 2.15
import velk.controls 1.0

// The combination screen's buttons: combine and cancel on the right.
CommandPanelBase {
    id: panel

    property var combineCommand: null
    property var cancelCommand: null

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, backButton])
            button.visible = false
    }

    Column {
        parent: panel.rightPanel
        CommandButton { objectName: "emptyRight1"; enabled: false }
        CommandButton { objectName: "combineButton"; commandObject: panel.combineCommand }
        CommandButton { objectName: "emptyRight3"; enabled: false }
        CommandButton { objectName: "emptyRight4"; enabled: false }
        CommandButton { objectName: "cancelButton"; commandObject: panel.cancelCommand }
    }
}
